// --exclusive: the mode the rule picks is set for real, as on the machines
// the program was first written for. Leaving full screen (quit, close, F11,
// a minimise on switching away) gives the desktop its mode back, and every
// monitor its own; when the program dies without doing so, the guardian
// started before SDL does it.
#include "app/display/desktop_layout.h"
#include "app/display/policy.h"
#include "media/errors.h"

namespace app::display {

namespace {

// Full screen with a mode of its own (not the desktop's full screen that
// stands in where no mode fits), and not minimised, which gave it back.
bool Switched(SDL_Window* window) {
  const Uint32 flags = SDL_GetWindowFlags(window);
  return (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN && (flags & SDL_WINDOW_MINIMIZED) == 0;
}

// The layout first, so that SDL finds its mode given back already.
void GiveModeBack(SDL_Window* window) {
  if (Switched(window)) PutBackDesktopLayout(window);
}

class ExclusivePolicy final : public Policy {
 public:
  const char* Name() const override { return "exclusive"; }
  Uint32 WindowFlags() const override { return SDL_WINDOW_BORDERLESS; }
  bool TakeBeforeShow() const override { return false; }

  void Take(SDL_Window* window) override {
    KeepDesktopLayout(window);
    std::vector<SDL_DisplayMode> sdl_modes;
    const std::vector<DisplayMode> modes = ReadModes(DisplayOf(window), &sdl_modes);
    auto try_set = [&](int index) {
      const SDL_DisplayMode& mode = sdl_modes[static_cast<std::size_t>(index)];
      if (SDL_SetWindowDisplayMode(window, &mode) != 0) return false;
      CoverDisplay(window, mode.w, mode.h);
      if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0) return true;
      // SDL sizes the screen to the mode first: where the other monitors fit
      // in that size and this one lies beyond, the screen shrinks, the mode
      // cannot be set out there and the monitor stays dark.
      PutBackDesktopLayout(window);
      return false;
    };
    chosen_ = ChooseDisplayMode(modes, kDisplayRequest, try_set).has_value();
    if (!chosen_) {
      // The desktop's mode stays; the window covers it so the panel is in reach.
      EnterDesktopFullScreen(window, MonitorOf(window));
      throw media::Error(DisplayModeError());
    }
  }

  void GiveBack(SDL_Window* window) override {
    GiveModeBack(window);
    Policy::GiveBack(window);
  }

  // Under Wine, minimising from the program's side while the focus moves
  // could leave the mode switched or the window stuck; SDL's own minimise,
  // where no layout needs putting back first, does neither.
  bool MinimiseOnFocusLoss() const override { return !PutsBackDesktopLayout(); }

  void FocusLost(SDL_Window* window) override {
    if (!PutsBackDesktopLayout() || !Switched(window)) return;
    GiveModeBack(window);
    SDL_MinimizeWindow(window);
  }

  void ToggleFullScreen(SDL_Window* window) override {
    if (FullScreen(window)) {
      GiveModeBack(window);
      MakeOrdinaryWindow(window);
    } else if (chosen_) {
      KeepDesktopLayout(window);
      SDL_SetWindowResizable(window, SDL_FALSE);
      SDL_SetWindowBordered(window, SDL_FALSE);
      SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);  // the mode set at Take comes back
    } else {
      EnterDesktopFullScreen(window, MonitorOf(window));
    }
  }

 private:
  bool chosen_ = false;
};

}  // namespace

std::unique_ptr<Policy> MakeExclusivePolicy() { return std::make_unique<ExclusivePolicy>(); }

}  // namespace app::display
