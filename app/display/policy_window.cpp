// --window: an ordinary decorated, resizable 800 x 600 window, as desktop
// toys are usually run. Nothing is taken; the content scales with the window.
#include "app/display/policy.h"

namespace app::display {

namespace {

class WindowPolicy final : public Policy {
 public:
  const char* Name() const override { return "window"; }
  Uint32 WindowFlags() const override { return SDL_WINDOW_RESIZABLE; }
  void Take(SDL_Window*) override {}
  void ToggleFullScreen(SDL_Window* window) override { ToggleDesktopFullScreen(window); }
};

}  // namespace

std::unique_ptr<Policy> MakeWindowPolicy() { return std::make_unique<WindowPolicy>(); }

}  // namespace app::display
