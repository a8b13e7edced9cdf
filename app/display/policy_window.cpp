// --window: an ordinary decorated, resizable 800 x 600 window, as desktop
// toys are usually run, centred on the primary monitor's work area and
// smaller where it would not fit whole. Nothing is taken; the content scales
// with the window.
#include "app/display/policy.h"

namespace app::display {

namespace {

class WindowPolicy final : public Policy {
 public:
  const char* Name() const override { return "window"; }
  Uint32 WindowFlags() const override { return SDL_WINDOW_RESIZABLE; }
  SDL_Rect WindowBounds() const override {
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(0, &area) != 0) return Policy::WindowBounds();
    return OrdinaryWindowBounds(area, 0, 0, 0, 0);
  }
  // Hidden, the window has no frame yet: placed on the primary monitor now,
  // and again with the frame once it is shown.
  void Take(SDL_Window* window) override { PlaceOrdinaryWindow(window, PrimaryMonitor()); }
  void Shown(SDL_Window* window) override { FitOrdinaryWindow(window); }
  void ToggleFullScreen(SDL_Window* window) override { ToggleDesktopFullScreen(window); }
  bool Follow(SDL_Window* window) override { return FollowWindowManager(window); }
};

}  // namespace

std::unique_ptr<Policy> MakeWindowPolicy() { return std::make_unique<WindowPolicy>(); }

}  // namespace app::display
