// The browser's message loop: the page's animation callback (requestAnimationFrame)
// feeds every pending event to the main window and gives it one idle pass, so
// the 20 ms tick rule holds as on the desktop; a hidden tab gets no callbacks
// and so no ticks. When the window closes, the loop is cancelled, finish runs
// and the page is told that the program has ended.
//
// For the tests, the page may ask the loop to hold after a given tick
// (Module.bramsvigHold): from then on no idle pass runs, so the last frame
// stays on the canvas. The page learns each tick's number through
// Module.bramsvigTicked.
#include <SDL.h>
#include <emscripten.h>

#include <cstdint>
#include <utility>

#include "app/form1.h"
#include "app/main_loop.h"

namespace app {

namespace {

struct WebLoop {
  TForm1* Form = nullptr;
  std::function<void()> Finish;
  std::uint32_t Ticks = 0;
  std::uint32_t Hold = 0;  // 0: never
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
  const bool held = loop.Hold != 0 && loop.Ticks >= loop.Hold;
  if (!form.Closing && !held && form.Idle(SDL_GetTicks())) {
    ++loop.Ticks;
    EM_ASM({ if (Module.bramsvigTicked) Module.bramsvigTicked($0); }, loop.Ticks);
  }
  if (!form.Closing) return;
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
  // 0 frames per second: the browser's animation callback paces the loop.
  // The call returns at once; the page keeps the program alive.
  emscripten_set_main_loop(Frame, 0, 0);
}

}  // namespace app
