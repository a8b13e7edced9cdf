// The desktop's monitors around a switched mode. SDL gives a mode back by
// sizing the X screen to that one mode before it sets it again: on two
// monitors the screen then shrinks to the first one, and a primary right of
// it lies outside and stays dark. So the program puts the whole layout back
// itself (every output's mode and place, the screen's size), and SDL finds
// its mode already there. On other systems SDL's give-back is whole.
#pragma once

#include <SDL.h>

namespace app::display {

// Notes the layout; call before each switch of the window's mode.
void KeepDesktopLayout(SDL_Window* window);
// Puts back the layout last kept; call while the mode is still switched,
// before SDL gives it back, or after a switch that failed.
void PutBackDesktopLayout(SDL_Window* window);
// Whether the program gives the layout back itself here; where it does not,
// SDL's own minimise on focus loss gives the mode back, in SDL's time.
bool PutsBackDesktopLayout();

}  // namespace app::display
