// The default: full screen over the desktop as it is. The mode rule still
// runs over the display's modes and decides whether the display can be had,
// but no mode is ever set, so nothing on the desktop changes, however the
// program ends. The picture is scaled to the screen by the presenter.
#include "app/display/policy.h"
#include "media/errors.h"

namespace app::display {

namespace {

class DesktopPolicy final : public Policy {
 public:
  const char* Name() const override { return "desktop"; }
  Uint32 WindowFlags() const override { return SDL_WINDOW_BORDERLESS; }

  void Take(SDL_Window* window) override {
    const std::vector<DisplayMode> modes = ReadModes(DisplayOf(window), nullptr);
    const bool can_have = ChooseDisplayMode(modes, kDisplayRequest, [](int) { return true; }).has_value();
    EnterDesktopFullScreen(window);
    if (!can_have) throw media::Error(DisplayModeError());
  }

  void GiveBack(SDL_Window* window) override { SDL_SetWindowFullscreen(window, 0); }

  void ToggleFullScreen(SDL_Window* window) override { ToggleDesktopFullScreen(window); }
};

}  // namespace

std::unique_ptr<Policy> MakeDesktopPolicy() { return std::make_unique<DesktopPolicy>(); }

}  // namespace app::display
