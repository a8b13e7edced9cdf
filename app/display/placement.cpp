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
  // SDL waits up to 100 ms for a window manager to answer each move or
  // resize; a window made in place (the default's) needs neither.
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  if (x != bounds.x || y != bounds.y) SDL_SetWindowPosition(window, bounds.x, bounds.y);
  if (w != bounds.w || h != bounds.h) SDL_SetWindowSize(window, bounds.w, bounds.h);
}

namespace {

// A window manager takes the way back from full screen, and the frame it puts
// around the window again, in its own time. SDL counts a requested place from
// the frame it last heard of and remembers any place it sees meanwhile, so a
// place asked for before the frame is back lands off by the frame or in the
// screen's corner. Wait for the frame (briefly: with no window manager there
// is none to wait for).
void AwaitFrame(SDL_Window* window) {
  const Uint32 start = SDL_GetTicks();
  int top = 0;
  while (SDL_GetTicks() - start < 250) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window, &top, nullptr, nullptr, nullptr) != 0 || top > 0) return;
    SDL_Delay(5);
  }
}

}  // namespace

void MakeOrdinaryWindow(SDL_Window* window) {
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowBordered(window, SDL_TRUE);
  AwaitFrame(window);
  SDL_SetWindowResizable(window, SDL_TRUE);
  SDL_SetWindowSize(window, kLogicalWidth, kLogicalHeight);
  // Last, as SDL's other calls may move the window back to a place it saw.
  SDL_SetWindowPosition(window, kWindowLeft, kWindowTop);
}

void PlaceForFullScreen(SDL_Window* window) {
  SDL_SetWindowResizable(window, SDL_FALSE);
  CoverDisplay(window);
}

bool EnterDesktopFullScreen(SDL_Window* window) {
  PlaceForFullScreen(window);
  return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

void ToggleDesktopFullScreen(SDL_Window* window) {
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) MakeOrdinaryWindow(window);
  else EnterDesktopFullScreen(window);
}

}  // namespace app::display
