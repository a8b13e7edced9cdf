// The browser's message loop: each pass feeds every pending event to the
// main window and gives it one idle pass, then sleeps as the desktop's loop
// does, until the next tick can be due. The page's timers wake a few
// milliseconds late each time, so the ticks keep to their 20 ms schedule
// (50 a second, as on the desktop) rather than counting from each late
// beginning; a stall starts the schedule anew. (Paced by the page's animation callback instead, at 60
// frames a second, a tick could only begin on every second frame: 30 ticks a
// second, the whole scene at 60 % speed.) The page draws what the program
// wrote on its next animation frame. A hidden tab is an inactive window, so
// it does not tick. When the window closes, the loop is cancelled, finish
// runs and the page is told that the program has ended.
//
// The pictures and clips after the intro come in a second file while the
// intro plays (media::EmbeddedFilesComplete): the loop takes them in as soon
// as the page has them, and on a slow line holds at the intro's end, the
// logo at rest, until they are there.
//
// For the tests, the page may ask the loop to hold after a given tick
// (Module.bramsvigHold): from then on no idle pass runs, so the last frame
// stays on the canvas. The page learns each tick's number through
// Module.bramsvigTicked.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "app/form1.h"
#include "app/main_loop.h"
#include "media/embedded.h"

namespace app {

namespace {

struct WebLoop {
  TForm1* Form = nullptr;
  std::function<void()> Finish;
  std::uint32_t Ticks = 0;
  std::uint32_t Hold = 0;  // 0: never
  bool Complete = false;  // every embedded file is there
};

WebLoop& Loop() {
  static WebLoop loop;
  return loop;
}

void Frame() {
  WebLoop& loop = Loop();
  TForm1& form = *loop.Form;
  SDL_Event event;
  while (!form.Closing && SDL_PollEvent(&event)) form.HandleEvent(event);
  if (!loop.Complete && (loop.Complete = media::EmbeddedFilesComplete())) form.LaterFilesArrived();
  const bool held = (loop.Hold != 0 && loop.Ticks >= loop.Hold) || (!loop.Complete && !form.IntroRunning());
  if (!form.Closing && !held && form.Idle(SDL_GetTicks())) {
    ++loop.Ticks;
    EM_ASM({ if (Module.bramsvigTicked) Module.bramsvigTicked($0); }, loop.Ticks);
  }
  if (!form.Closing) {
    // No event wakes a sleeping page loop, so it looks at least every
    // 20 ms: a click or the focus coming back is seen within a tick. The
    // clock counts whole milliseconds, so a wake-up in the due millisecond
    // may still come before the tick is due: one millisecond more keeps each
    // tick to one wake-up, and on the schedule it costs no tempo.
    const std::uint32_t wait = std::min<std::uint32_t>(form.NextWakeIn(SDL_GetTicks()), 20) + 1;
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(wait));
    return;
  }
  emscripten_cancel_main_loop();
  std::exchange(loop.Finish, nullptr)();
  EM_ASM({ if (Module.bramsvigEnded) Module.bramsvigEnded(); });
}

}  // namespace

void RunMessageLoop(TForm1& form, std::function<void()> finish) {
  WebLoop& loop = Loop();
  loop.Form = &form;
  loop.Finish = std::move(finish);
  loop.Hold = static_cast<std::uint32_t>(EM_ASM_INT({ return Module.bramsvigHold | 0; }));
  form.DXTimer.KeepSchedule();
  // The page showed its loading line until now, and the first tick's picture
  // is the first it shows of the program: due at once, not 20 ms after a
  // black area nobody is waiting to see.
  form.DXTimer.DueNow(SDL_GetTicks());
  // Each pass sets the time to the next; the call returns at once and the
  // page keeps the program alive. The first pass runs here and now: on a
  // timer, even of a millisecond, it waited behind whatever the page had
  // queued meanwhile (5-10 ms here).
  emscripten_set_main_loop(Frame, 1000, 0);
  Frame();
}

}  // namespace app
