#include "app/application.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include "app/error_box.h"
#include "app/form1.h"

namespace app {

namespace {

constexpr std::uint32_t kReclaimInterval = 500;

// Handles every pending event, then on an idle pass runs at most one tick;
// between ticks it sleeps in SDL_WaitEventTimeout rather than spinning.
void RunMessageLoop(TForm1& form) {
  std::uint32_t last_reclaim = SDL_GetTicks();
  SDL_Event event;
  while (!form.Closing) {
    while (!form.Closing && SDL_PollEvent(&event)) form.HandleEvent(event);
    if (form.Closing) break;

    std::uint32_t now = SDL_GetTicks();
    form.Panel.Tick(now);  // a button held beside the slider's thumb repeats its page steps
    if (now - last_reclaim >= kReclaimInterval) {
      form.DXSound.ReclaimVoices();
      last_reclaim = now;
    }
    form.RepaintIfNeeded();
    if (form.DXTimer.TakeTick(now, form.Active)) {
      try {
        form.DXTimerTimer();
      } catch (const std::exception& error) {
        // The box is modal: no tick comes while it is open.
        ShowErrorBox(error.what(), form.Window());
      }
      continue;
    }
    std::uint32_t wait = kReclaimInterval - (now - last_reclaim);
    if (form.Active) wait = std::min(wait, form.DXTimer.TimeToNextTick(now));
    if (SDL_WaitEventTimeout(&event, static_cast<int>(wait))) form.HandleEvent(event);
  }
}

}  // namespace

int RunApplication(const cli::Options& options) {
  SDL_SetHint(SDL_HINT_APP_NAME, "Bramsvig");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Bramsvig");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "Bramsvig cannot start: %s\n", SDL_GetError());
    return 1;
  }
  // With no display SDL quietly falls back to its invisible offscreen driver;
  // running unseen helps nobody unless that driver was asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && driver != nullptr && std::strcmp(driver, "offscreen") == 0) {
    std::fprintf(stderr,
                 "Bramsvig needs a graphical display, and none was found (is DISPLAY or WAYLAND_DISPLAY set?).\n");
    SDL_Quit();
    return 1;
  }

  int exit_code = 0;
  {
    std::unique_ptr<TForm1> form;
    try {
      form = std::make_unique<TForm1>(options.Seed.value_or(0));
    } catch (const std::exception& error) {
      // Without its main window the program has nothing to run.
      ShowErrorBox(error.what(), nullptr);
      exit_code = 1;
    }
    if (form) {
      form->Show();
      RunMessageLoop(*form);
    }
  }
  SDL_Quit();
  return exit_code;
}

}  // namespace app
