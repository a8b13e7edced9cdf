// Placing the main window when going full screen or back. A window manager
// places a full-screen window over the screen; with none (a kiosk, a bare X
// server) nobody would, so the window is moved and sized over the display
// while it is still an ordinary window, where SDL passes such requests on.
#include "app/display/policy.h"

namespace app::display {

void CoverDisplay(SDL_Window* window, int width, int height) {
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(DisplayOf(window), &bounds) != 0) return;
  if (width > 0 && height > 0) {
    bounds.w = width;
    bounds.h = height;
  }
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, bounds.x, bounds.y);
  SDL_SetWindowSize(window, bounds.w, bounds.h);
}

void MakeOrdinaryWindow(SDL_Window* window) {
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowBordered(window, SDL_TRUE);
  SDL_SetWindowResizable(window, SDL_TRUE);
  SDL_SetWindowSize(window, 800, 600);
  SDL_SetWindowPosition(window, kWindowLeft, kWindowTop);
}

bool EnterDesktopFullScreen(SDL_Window* window) {
  SDL_SetWindowResizable(window, SDL_FALSE);
  CoverDisplay(window);
  return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

void ToggleDesktopFullScreen(SDL_Window* window) {
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) MakeOrdinaryWindow(window);
  else EnterDesktopFullScreen(window);
}

}  // namespace app::display
