// In the browser there is no X11: nothing outside the page can destroy the
// canvas, so there is nothing to watch.
#include "app/display/x11_window.h"

namespace app::display {

void WatchX11Window(SDL_Window*) {}

bool X11WindowGone() { return false; }

bool WindowManagerRuns() { return true; }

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
