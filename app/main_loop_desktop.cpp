// The desktop's message loop. For the tests, as the web page's hold:
// BRAMSVIG_HOLD_AFTER=N stops the idle passes after the N-th tick, so that
// tick's frame stays on the screen to be compared; events are still handled,
// so the program still closes.
#include <SDL.h>

#include <cstdlib>

#include "app/form1.h"
#include "app/main_loop.h"

namespace app {

namespace {

unsigned long HoldAfter() {
  const char* hold = std::getenv("BRAMSVIG_HOLD_AFTER");
  return hold != nullptr ? std::strtoul(hold, nullptr, 10) : 0;
}

}  // namespace

void RunMessageLoop(TForm1& form, std::function<void()> finish) {
  const unsigned long hold = HoldAfter();
  unsigned long ticks = 0;
  SDL_Event event;
  while (!form.Closing) {
    while (!form.Closing && SDL_PollEvent(&event)) form.HandleEvent(event);
    if (form.Closing) break;
    if (hold != 0 && ticks >= hold) {
      if (SDL_WaitEventTimeout(&event, 100)) form.HandleEvent(event);
      continue;
    }
    const std::uint32_t now = SDL_GetTicks();
    if (form.Idle(now)) {  // a tick ran: look for events again at once
      ++ticks;
      continue;
    }
    // Sleeping in the event wait, not spinning: any event wakes the loop.
    if (SDL_WaitEventTimeout(&event, static_cast<int>(form.NextWakeIn(now)))) form.HandleEvent(event);
  }
  finish();
}

}  // namespace app
