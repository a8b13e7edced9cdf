#include "app/application.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "app/cli/options.h"
#include "app/display/guardian.h"
#include "app/display/presenter.h"
#include "app/display/x11_window.h"
#include "app/error_box.h"
#include "app/form1.h"
#include "app/main_loop.h"
#include "app/quit_signals.h"
#include "app/startup_crash.h"

namespace app {

namespace {

// Why no display could be had: the variables that name one were unset, or
// the displays they name could not be opened.
std::string NoDisplayText() {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    named += (named.empty() ? "" : ", nor ") + cli::Quoted(value) + " named in " + variable;
  }
  if (named.empty()) return "needs a graphical display, and none was found (is DISPLAY or WAYLAND_DISPLAY set?).";
  return "cannot open the display " + named + ".";
}

}  // namespace

int RunApplication(const cli::Options& options) {
  // Before SDL starts: the probe is a process of its own.
  display::StartGlProbe(options.Present);
  // A real mode switch is given back even when the program dies unseen.
  std::shared_ptr<display::Guardian> guardian;
  if (options.Display == cli::DisplayPolicy::Exclusive) guardian = display::Guardian::Start();
  if (guardian) KeepChild(guardian->WatcherPid());
  InstallQuitSignals();
  SDL_SetHint(SDL_HINT_APP_NAME, "Bramsvig");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Bramsvig");
  // No timer subsystem: the loop reads SDL_GetTicks and sleeps in the event
  // wait, so SDL's timer thread would only cost memory.
  int started = 0;
  {
    const StartupCrashGuard guard;
    started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  if (started != 0) {
    std::fprintf(stderr, "bramsvig: cannot start: %s\n", SDL_GetError());
    return 1;
  }
  // With no display SDL quietly falls back to its invisible offscreen driver;
  // running unseen helps nobody unless that driver was asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && driver != nullptr && std::strcmp(driver, "offscreen") == 0) {
    std::fprintf(stderr, "bramsvig: %s\n", NoDisplayText().c_str());
    SDL_Quit();
    return 1;
  }

  std::unique_ptr<TForm1> made;
  try {
    made = std::make_unique<TForm1>(options);
  } catch (const std::exception& error) {
    // Without its main window the program has nothing to run.
    ShowErrorBox(error.what(), nullptr);
    SDL_Quit();
    return 1;
  }
  // The loop may outlive this call (in the browser it runs from the page's
  // callbacks), so the window is released by the loop's finish step.
  TForm1* form = made.release();
  if (options.Verbose) {
    std::fprintf(stderr, "bramsvig: video driver %s, display %s, presenting through the %s\n",
                 SDL_GetCurrentVideoDriver(), form->Screen.PolicyName(), form->Screen.PresenterChoice().c_str());
  }
  form->Show();
  RunMessageLoop(*form, [form, guardian] {
    delete form;  // the drawing area gives the display back first
    if (guardian) guardian->Disarm();
    // With its window destroyed from outside, SDL's X11 code would wait
    // forever for that window's events, or hand the errors left over to
    // Xlib's default handler, which prints them and exits with 1. All of
    // ours is released by now: the process ends here, as a quit does.
    if (display::X11WindowGone()) {
      std::fflush(nullptr);
      _exit(0);
    }
    SDL_Quit();
  });
  return 0;
}

}  // namespace app
