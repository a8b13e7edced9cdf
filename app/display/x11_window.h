// The main window's life on X11, where another program can destroy it
// (xdotool windowclose, xkill without -9): Xlib's default answer to the
// errors that follow is a dump on stderr and exit code 1, and SDL's own error
// handler may even hang. Here every X error is taken quietly; one that names
// our window as gone turns into a close request, so the program ends the
// usual way, with exit code 0. Nothing happens on other video drivers.
// The same file answers what only X11 can tell: whether a window manager
// runs. With the guardian, the desktop's layout and the window's icons, the
// only files that talk to X11 directly.
#pragma once

#include <SDL.h>

#include <vector>

namespace app::display {

// Call once the window exists (after SDL_Init), before it is shown. Also
// asks a compositing window manager to keep compositing the window.
void WatchX11Window(SDL_Window* window);
// The window was destroyed from outside.
bool X11WindowGone();

// Whether a window manager runs on the window's X screen (true elsewhere:
// other systems always have one).
bool WindowManagerRuns();
// Whether a window manager frames the window and hides the frame itself in
// full screen, so the window keeps it there (an X11 window manager); false
// where a full-screen window is made borderless (Wayland, Windows, the
// browser, X11 without a window manager).
bool WindowManagerFrames();
// Without a window manager nobody gives the input focus to a clicked window:
// once another program that had it quits, X leaves it nowhere, and the
// program would stay inactive. A click then takes it, as a window manager
// would give it.
void TakeFocusOnClick(SDL_Window* window);
// The X screen's monitors as RandR counts them, the primary first: also those
// made with xrandr --setmonitor, which SDL's displays do not show. Empty
// where there is no X11 (SDL's displays then say it all).
std::vector<SDL_Rect> X11Monitors();
// Whether the window manager holds the window full screen, as it says in the
// window's state; SDL's word where there is no X11. SDL keeps what it asked
// for, which a window manager may not have done (mutter keeps a borderless
// window of the monitor's size full screen).
bool HeldFullScreen(SDL_Window* window);
// Asks the window manager again to hold the window full screen or to let it
// go (and then not maximised either).
void AskFullScreen(bool on);
// The window's place and size (its inside) as the X server has them; SDL's
// where there is no X11. SDL's may be what it asked for, not what was done.
SDL_Rect RealWindowBounds(SDL_Window* window);

}  // namespace app::display
