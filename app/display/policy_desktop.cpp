// The default: full screen over the desktop as it is. The mode rule still
// runs over the display's modes and decides whether the display can be had,
// but no mode is ever set, so nothing on the desktop changes, however the
// program ends. The picture is scaled to the screen by the presenter.
#include <utility>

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
    // A hidden window is only put in place: SDL would wait 100 ms for a
    // window manager to answer a full-screen request for a window it cannot
    // see yet. The request goes out once the window is shown.
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) {
      EnterDesktopFullScreen(window, PrimaryMonitor());
    } else {
      PlaceForFullScreen(window, PrimaryMonitor());
      full_screen_due_ = true;
    }
    if (!can_have) throw media::Error(DisplayModeError());
  }

  void Shown(SDL_Window* window) override {
    if (std::exchange(full_screen_due_, false)) RequestDesktopFullScreen(window);
  }

  void ToggleFullScreen(SDL_Window* window) override { ToggleDesktopFullScreen(window); }
  bool Follow(SDL_Window* window) override { return FollowWindowManager(window); }

 private:
  bool full_screen_due_ = false;
};

}  // namespace

std::unique_ptr<Policy> MakeDesktopPolicy() { return std::make_unique<DesktopPolicy>(); }

}  // namespace app::display
