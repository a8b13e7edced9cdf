#include <SDL.h>
#include <SDL_syswm.h>

#include <optional>

#include "app/display/desktop_layout.h"
#include "app/display/randr_screen_x11.h"

namespace app::display {

namespace {

std::optional<ScreenState> kept;

// A connection of its own: SDL's notes the screen's size only when it opens.
// SDL's requests go out first: a switch that failed leaves its release of
// the server it held in SDL's buffer, and this one would wait for it forever.
// Only SDL's X11 driver switches modes for real (XWayland has none to give).
Display* OpenFresh(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  XFlush(info.info.x11.display);
  Display* display = XOpenDisplay(nullptr);
  if (display != nullptr && HasRandr12(display)) return display;
  if (display != nullptr) XCloseDisplay(display);
  return nullptr;
}

}  // namespace

void KeepDesktopLayout(SDL_Window* window) {
  kept.reset();
  if (Display* display = OpenFresh(window)) {
    kept = ReadScreen(display);
    XCloseDisplay(display);
  }
}

void PutBackDesktopLayout(SDL_Window* window) {
  if (!kept) return;
  if (Display* display = OpenFresh(window)) {
    RestoreScreen(display, *kept);
    XCloseDisplay(display);
  }
}

bool PutsBackDesktopLayout() { return true; }

}  // namespace app::display
