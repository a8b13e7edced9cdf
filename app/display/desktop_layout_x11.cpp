#include <SDL.h>

#include <cstring>
#include <optional>

#include "app/display/desktop_layout.h"
#include "app/display/randr_screen_x11.h"

namespace app::display {

namespace {

std::optional<ScreenState> kept;

// A connection of its own: SDL's notes the screen's size only when it opens.
// Only SDL's X11 driver switches modes for real (XWayland has none to give).
Display* OpenFresh() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return nullptr;
  Display* display = XOpenDisplay(nullptr);
  if (display != nullptr && HasRandr12(display)) return display;
  if (display != nullptr) XCloseDisplay(display);
  return nullptr;
}

}  // namespace

void KeepDesktopLayout() {
  kept.reset();
  if (Display* display = OpenFresh()) {
    kept = ReadScreen(display);
    XCloseDisplay(display);
  }
}

void PutBackDesktopLayout() {
  if (!kept) return;
  if (Display* display = OpenFresh()) {
    RestoreScreen(display, *kept);
    XCloseDisplay(display);
  }
}

}  // namespace app::display
