// The browser's way of taking the display: the page's 800 x 600 canvas is the
// window, and the page scales it to the browser window (aspect kept, pixels
// sharp) and takes the browser's full screen on its button or F11, before
// the program sees the key. So there is nothing to take or give back, and
// the desktop's choices (--exclusive, --window) all mean this one.
#include "app/display/policy.h"

namespace app::display {

namespace {

class WebPolicy final : public Policy {
 public:
  const char* Name() const override { return "web page"; }
  Uint32 WindowFlags() const override { return 0; }
  // The canvas: the picture's size, wherever the page puts it.
  SDL_Rect WindowBounds() const override { return {0, 0, kLogicalWidth, kLogicalHeight}; }
  void Take(SDL_Window*) override {}
  void GiveBack(SDL_Window*) override {}
  void ToggleFullScreen(SDL_Window*) override {}
  // Another tab or application takes nothing from the canvas.
  bool FullScreen(SDL_Window*) const override { return false; }
  // The page shows its loading line until the first tick's picture, which
  // follows at once: a picture before it would only cost the first one
  // time (the page's copy of the canvas and its drawing, twice).
  bool PresentsOnShow() const override { return false; }
};

}  // namespace

// The page, not the program, holds the browser's full screen.
bool CoversMonitor(SDL_Window*) { return false; }

std::unique_ptr<Policy> MakeDesktopPolicy() { return std::make_unique<WebPolicy>(); }
std::unique_ptr<Policy> MakeExclusivePolicy() { return std::make_unique<WebPolicy>(); }
std::unique_ptr<Policy> MakeWindowPolicy() { return std::make_unique<WebPolicy>(); }

}  // namespace app::display
