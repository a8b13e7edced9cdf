// Where there is no X11 (the browser, Windows) the window's real state is what
// SDL says, and the system itself gives the focus and places full screen:
// what the X11 file reads from the X server comes from SDL here.
#include <SDL.h>

#include <vector>

#include "app/display/x11_window.h"

namespace app::display {

bool WindowManagerRuns() { return true; }

bool WindowManagerFrames() { return false; }

void TakeFocusOnClick(SDL_Window*) {}

std::vector<SDL_Rect> X11Monitors() { return {}; }

bool HeldFullScreen(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

void AskFullScreen(bool) {}

SDL_Rect RealWindowBounds(SDL_Window* window) {
  SDL_Rect bounds{};
  SDL_GetWindowPosition(window, &bounds.x, &bounds.y);
  SDL_GetWindowSize(window, &bounds.w, &bounds.h);
  return bounds;
}

}  // namespace app::display
