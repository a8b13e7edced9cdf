// What the ways of taking the display share: the table, the mode list as the
// rule counts it, and the rule's error text.
#include "app/display/policy.h"

namespace app::display {

namespace {
// SDL reports XRGB8888 as 24 bits per pixel; its pixel takes 4 bytes, which is
// the 32-bit mode the program asks for.
int CountedBits(Uint32 format) {
  if (SDL_BYTESPERPIXEL(format) == 4) return 32;
  return static_cast<int>(SDL_BITSPERPIXEL(format));
}
}  // namespace

SDL_Rect Policy::WindowBounds() const {
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(0, &bounds) != 0) return {0, 0, kLogicalWidth, kLogicalHeight};
  return bounds;
}

bool Policy::FullScreen(SDL_Window* window) const { return CoversMonitor(window); }

void Policy::GiveBack(SDL_Window* window) { SDL_SetWindowFullscreen(window, 0); }

std::unique_ptr<Policy> MakePolicy(cli::DisplayPolicy policy) {
  switch (policy) {
    case cli::DisplayPolicy::Exclusive: return MakeExclusivePolicy();
    case cli::DisplayPolicy::Window: return MakeWindowPolicy();
    case cli::DisplayPolicy::Desktop: break;
  }
  return MakeDesktopPolicy();
}

std::vector<DisplayMode> ReadModes(int display, std::vector<SDL_DisplayMode>* sdl_modes) {
  std::vector<DisplayMode> modes;
  const int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
    modes.push_back({mode.w, mode.h, CountedBits(mode.format)});
    if (sdl_modes != nullptr) sdl_modes->push_back(mode);
  }
  return modes;
}

int DisplayOf(SDL_Window* window) {
  const int display = SDL_GetWindowDisplayIndex(window);
  return display < 0 ? 0 : display;
}

const char* DisplayModeError() { return "Display mode cannot be changed (800x600 32bit)"; }

}  // namespace app::display
