#include <SDL.h>

#include "app/form1.h"
#include "app/main_loop.h"

namespace app {

void RunMessageLoop(TForm1& form, std::function<void()> finish) {
  SDL_Event event;
  while (!form.Closing) {
    while (!form.Closing && SDL_PollEvent(&event)) form.HandleEvent(event);
    if (form.Closing) break;
    const std::uint32_t now = SDL_GetTicks();
    if (form.Idle(now)) continue;  // a tick ran: look for events again at once
    // Sleeping in the event wait, not spinning: any event wakes the loop.
    if (SDL_WaitEventTimeout(&event, static_cast<int>(form.NextWakeIn(now)))) form.HandleEvent(event);
  }
  finish();
}

}  // namespace app
