// The main window's life on X11, where another program can destroy it
// (xdotool windowclose, xkill without -9): Xlib's default answer to the
// errors that follow is a dump on stderr and exit code 1, and SDL's own error
// handler may even hang. Here every X error is taken quietly; one that names
// our window as gone turns into a close request, so the program ends the
// usual way, with exit code 0. Nothing happens on other video drivers.
// With guardian.cpp, the only files that talk to X11 directly.
#pragma once

#include <SDL.h>

namespace app::display {

// Call once the window exists (after SDL_Init).
void WatchX11Window(SDL_Window* window);
// The window was destroyed from outside.
bool X11WindowGone();

}  // namespace app::display
