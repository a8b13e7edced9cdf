// The ways of taking the display, one file each: the desktop's full screen
// without a mode switch (policy_desktop.cpp, the default), a real mode
// switch (policy_exclusive.cpp) and an ordinary window (policy_window.cpp).
// The screen calls Take once, after the window was shown; GiveBack on every
// way out; ToggleFullScreen on F11.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "app/cli/options.h"
#include "app/display/geometry.h"
#include "app/display/mode_rule.h"

namespace app::display {

inline constexpr ModeRequest kDisplayRequest{800, 600, 32};

class Policy {
 public:
  virtual ~Policy() = default;
  virtual const char* Name() const = 0;
  // The flags the hidden main window is created with, and where: by default
  // over the primary display, where it will stand, so taking the display
  // moves nothing.
  virtual Uint32 WindowFlags() const = 0;
  virtual SDL_Rect WindowBounds() const;
  // Takes the display for the shown window. Throws media::Error with the
  // text for the error box when the display cannot be had; the window then
  // still covers the screen, so the panel stays in reach.
  virtual void Take(SDL_Window* window) = 0;
  // The window was shown and shows its first picture (after a Take where
  // TakeBeforeShow).
  virtual void Shown(SDL_Window*) {}
  // Leaves full screen; a switched mode returns to the desktop's. Repeatable.
  virtual void GiveBack(SDL_Window* window);
  // F11: between an ordinary window and full screen.
  virtual void ToggleFullScreen(SDL_Window* window) = 0;
  // Whether switching to another application counts as losing the display.
  virtual bool FullScreen(SDL_Window* window) const;
  // Whether the display is taken while the window is still hidden, so that it
  // appears in its place and size with its first whole picture. A real mode
  // switch needs the window shown.
  virtual bool TakeBeforeShow() const { return true; }
  // Whether the window shows a picture of its own as it appears (the panel
  // beside the black drawing area), ahead of the first tick's.
  virtual bool PresentsOnShow() const { return true; }
  // SDL minimises a switched window on focus loss, giving its mode back.
  virtual bool MinimiseOnFocusLoss() const { return false; }
  // Another application took the focus: a switched mode is given back while
  // away (the window is minimised, as SDL would do it), where SDL does not.
  virtual void FocusLost(SDL_Window*) {}
  // A while after F11, once the window manager has answered: SDL told what
  // it really did with the window. Whether anything changed.
  virtual bool Follow(SDL_Window*) { return false; }
};

std::unique_ptr<Policy> MakeDesktopPolicy();
std::unique_ptr<Policy> MakeExclusivePolicy();
std::unique_ptr<Policy> MakeWindowPolicy();
std::unique_ptr<Policy> MakePolicy(cli::DisplayPolicy policy);

// The display's modes the way the rule counts them (XRGB8888 is a 4-byte
// pixel: 32 bits), with SDL's own records beside them.
std::vector<DisplayMode> ReadModes(int display, std::vector<SDL_DisplayMode>* sdl_modes);
// The display the window is on (0 when SDL cannot say).
int DisplayOf(SDL_Window* window);
// The text of the error box when no mode fits.
const char* DisplayModeError();

// Placement (placement.cpp). A window manager places a full-screen window
// itself; without one nobody does, so the window is moved over its monitor
// (or over the display, the given size at its top-left) before it goes full
// screen, and that cover is the full screen.
// The monitor the program starts on, and the one the window is on (holding
// its centre).
SDL_Rect PrimaryMonitor();
SDL_Rect MonitorOf(SDL_Window* window);
void CoverDisplay(SDL_Window* window, int width = 0, int height = 0);
void CoverMonitor(SDL_Window* window, SDL_Rect bounds);
// Where an ordinary window goes in a work area, given its frame: 800 x 600
// where that fits whole, else as large as fits with the picture's aspect;
// centred. Pure, for the tests.
SDL_Rect OrdinaryWindowBounds(SDL_Rect area, int left, int top, int right, int bottom);
// Places an ordinary window so on the monitor's work area; returns the place
// asked for.
SDL_Rect PlaceOrdinaryWindow(SDL_Window* window, SDL_Rect monitor);
// Once the window manager framed a shown window: placed again, frame and all.
void FitOrdinaryWindow(SDL_Window* window);
// Back to an ordinary decorated, resizable window on the monitor it covered.
void MakeOrdinaryWindow(SDL_Window* window);
// The window fixed in size over the monitor, ready to go full screen.
void PlaceForFullScreen(SDL_Window* window, SDL_Rect monitor);
// The full-screen request for a placed window (none without a window manager).
bool RequestDesktopFullScreen(SDL_Window* window);
// Full screen on the desktop as it is, no mode switch.
bool EnterDesktopFullScreen(SDL_Window* window, SDL_Rect monitor);
// Whether the window is full screen: SDL's word, or with no window manager
// the borderless cover of its monitor.
bool CoversMonitor(SDL_Window* window);
// F11 where no mode is switched: between that and an ordinary window.
void ToggleDesktopFullScreen(SDL_Window* window);
// Tells SDL what the window manager really did with the window where SDL
// believes otherwise: full screen, or of another size. Whether it told.
bool FollowWindowManager(SDL_Window* window);

}  // namespace app::display
