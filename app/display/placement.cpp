// Placing the main window when going full screen or back. A window manager
// places a full-screen window over its monitor; with none (a kiosk, a bare X
// server) nobody would, so the window is moved and sized over the monitor
// while it is still an ordinary window, where SDL passes such requests on,
// and that borderless cover is the full screen: SDL's own request would size
// the window to SDL's display, which spans every monitor of the X screen.
// An ordinary window is placed where it fits whole.
#include <algorithm>
#include <vector>

#include "app/display/letterbox.h"
#include "app/display/policy.h"
#include "app/display/x11_window.h"

namespace app::display {

namespace {

bool Contains(const SDL_Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

// The monitors, the primary first: RandR's where X11 tells them, else SDL's
// displays (whose first is the primary).
std::vector<SDL_Rect> Monitors() {
  std::vector<SDL_Rect> monitors = X11Monitors();
  if (!monitors.empty()) return monitors;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) == 0) monitors.push_back(bounds);
  }
  return monitors;
}

}  // namespace

SDL_Rect PrimaryMonitor() {
  const std::vector<SDL_Rect> monitors = Monitors();
  return monitors.empty() ? SDL_Rect{0, 0, kLogicalWidth, kLogicalHeight} : monitors.front();
}

SDL_Rect MonitorOf(SDL_Window* window) {
  const SDL_Rect bounds = RealWindowBounds(window);
  for (const SDL_Rect& monitor : Monitors())
    if (Contains(monitor, bounds.x + bounds.w / 2, bounds.y + bounds.h / 2)) return monitor;
  return PrimaryMonitor();
}

void CoverDisplay(SDL_Window* window, int width, int height) {
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(DisplayOf(window), &bounds) != 0) return;
  if (width > 0 && height > 0) {
    bounds.w = width;
    bounds.h = height;
  }
  CoverMonitor(window, bounds);
}

namespace {

// An ordinary window over `bounds`, framed or not. Only what differs is
// asked for: SDL waits up to 100 ms for a window manager to answer each
// move or resize, and a window made in place (the default's) needs neither.
void Cover(SDL_Window* window, SDL_Rect bounds, bool framed) {
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowBordered(window, framed ? SDL_TRUE : SDL_FALSE);
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  if (x != bounds.x || y != bounds.y) SDL_SetWindowPosition(window, bounds.x, bounds.y);
  if (w != bounds.w || h != bounds.h) SDL_SetWindowSize(window, bounds.w, bounds.h);
}

}  // namespace

void CoverMonitor(SDL_Window* window, SDL_Rect bounds) { Cover(window, bounds, false); }

namespace {

// A window manager takes the way back from full screen, and the frame it puts
// around the window again, in its own time. SDL counts a requested place from
// the frame it last heard of and remembers any place it sees meanwhile, so a
// place asked for before the frame is back lands off by the frame or in the
// screen's corner. Wait for the frame (briefly; with no window manager there
// is none to wait for).
void AwaitFrame(SDL_Window* window) {
  if (!WindowManagerRuns()) return;
  const Uint32 start = SDL_GetTicks();
  int top = 0;
  while (SDL_GetTicks() - start < 250) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window, &top, nullptr, nullptr, nullptr) != 0 || top > 0) return;
    SDL_Delay(5);
  }
}

// A window manager follows a full-screen request in its own time, or not at
// all: mutter holds a borderless window of its monitor's size full screen
// (and what SDL asks on the way back is of that size), and may take a
// full-screen request for a window it just let go as nothing. Wait for it to
// follow (briefly), and ask again where it did not; on the way back with a
// smaller size to go back to (the size asked for while held).
void SettleFullScreen(SDL_Window* window, bool full) {
  if (!WindowManagerRuns()) return;
  for (int ask = 0; ask < 4; ++ask) {
    const Uint32 start = SDL_GetTicks();
    while (HeldFullScreen(window) != full && SDL_GetTicks() - start < 500) {
      SDL_PumpEvents();
      SDL_Delay(5);
    }
    if (HeldFullScreen(window) == full) return;
    if (!full) SDL_SetWindowSize(window, kLogicalWidth, kLogicalHeight);
    AskFullScreen(full);
  }
}

// The part of the monitor the window manager leaves to windows (without its
// panels and docks: _NET_WORKAREA on X11).
SDL_Rect WorkArea(SDL_Window* window, SDL_Rect monitor) {
  SDL_Rect usable{};
  SDL_Rect area = monitor;
  if (SDL_GetDisplayUsableBounds(DisplayOf(window), &usable) == 0 && SDL_IntersectRect(&usable, &monitor, &area))
    return area;
  return monitor;
}

}  // namespace

SDL_Rect OrdinaryWindowBounds(SDL_Rect area, int left, int top, int right, int bottom) {
  const int room_w = area.w - left - right, room_h = area.h - top - bottom;
  Rect size{0, 0, kLogicalWidth, kLogicalHeight};
  if (room_w < kLogicalWidth || room_h < kLogicalHeight) size = Letterbox(kLogicalWidth, kLogicalHeight, room_w, room_h);
  const int w = std::max(size.W, 1), h = std::max(size.H, 1);
  return {area.x + left + (room_w - w) / 2, area.y + top + (room_h - h) / 2, w, h};
}

SDL_Rect PlaceOrdinaryWindow(SDL_Window* window, SDL_Rect monitor) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  const SDL_Rect place = OrdinaryWindowBounds(WorkArea(window, monitor), left, top, right, bottom);
  // Asked whatever SDL believes: a window manager may have put the window
  // elsewhere on the way back from full screen without SDL hearing of it.
  SDL_SetWindowSize(window, place.w, place.h);
  // Last, as SDL's other calls may move the window back to a place it saw.
  SDL_SetWindowPosition(window, place.x, place.y);
  return place;
}

namespace {

// Sizes the window may have from this program's own asking, or from the
// window manager's answer to it.
using Sizes = std::vector<SDL_Point>;

bool SizedByUs(SDL_Window* window, const Sizes& ours) {
  const SDL_Rect now = RealWindowBounds(window);
  return std::any_of(ours.begin(), ours.end(), [&](const SDL_Point& size) { return size.x == now.w && size.y == now.h; });
}

// Placed with its frame. A window manager may give the frame in steps (the
// title bar first, the edges later): placed again while the frame changes.
// A slow one frames late, and the user may size the window before that: a
// window of any size but ours (none given: any size) is left as it is, as
// placing it would undo that.
void PlaceFramed(SDL_Window* window, SDL_Rect monitor, Sizes ours = {}) {
  AwaitFrame(window);
  for (int pass = 0; pass < 3; ++pass) {
    if (!ours.empty() && !SizedByUs(window, ours)) return;
    int before[4] = {}, after[4] = {};
    SDL_GetWindowBordersSize(window, &before[0], &before[1], &before[2], &before[3]);
    const SDL_Rect found = RealWindowBounds(window);
    const SDL_Rect place = PlaceOrdinaryWindow(window, monitor);
    if (!WindowManagerRuns()) return;
    const Uint32 start = SDL_GetTicks();
    while (SDL_GetTicks() - start < 100) {
      SDL_PumpEvents();
      SDL_Delay(5);
    }
    SDL_GetWindowBordersSize(window, &after[0], &after[1], &after[2], &after[3]);
    if (std::equal(before, before + 4, after)) return;
    // The window manager may not have applied the place yet.
    ours = {{found.w, found.h}, {place.w, place.h}};
  }
}

}  // namespace

void FitOrdinaryWindow(SDL_Window* window) { PlaceFramed(window, MonitorOf(window)); }

void MakeOrdinaryWindow(SDL_Window* window) {
  // Back on the monitor it covered.
  const SDL_Rect monitor = MonitorOf(window);
  // SDL goes back to the place it last had as an ordinary window: the
  // monitor, which the window covered before it asked for full screen. A
  // window manager takes a window of its monitor's place for one that wants
  // full screen (mutter does), so the way back is first set to a smaller
  // place; SDL only notes it while the window is full screen.
  const SDL_Rect back = OrdinaryWindowBounds(WorkArea(window, monitor), 0, 0, 0, 0);
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP) {
    SDL_SetWindowSize(window, back.w, back.h);
    SDL_SetWindowPosition(window, back.x, back.y);
  }
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowBordered(window, SDL_TRUE);
  SDL_SetWindowResizable(window, SDL_TRUE);
  SettleFullScreen(window, false);
  // Still of the monitor's size, or of the size asked for on the way back.
  PlaceFramed(window, monitor, {{monitor.w, monitor.h}, {back.w, back.h}, {kLogicalWidth, kLogicalHeight}});
}

void PlaceForFullScreen(SDL_Window* window, SDL_Rect monitor) {
  SDL_SetWindowResizable(window, SDL_FALSE);
  // An X11 window manager hides the frame of a full-screen window itself, so
  // the window keeps it. Each change of the frame makes the window manager
  // frame the window anew, unmapping and mapping it; mutter's compositor
  // could then lose the moves of the way back and go on showing the window
  // where it stood in between, beside the real one, for good.
  Cover(window, monitor, WindowManagerFrames());
}

bool RequestDesktopFullScreen(SDL_Window* window) {
  if (!WindowManagerRuns()) return true;  // the cover is the full screen
  return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

bool EnterDesktopFullScreen(SDL_Window* window, SDL_Rect monitor) {
  PlaceForFullScreen(window, monitor);
  const bool asked = RequestDesktopFullScreen(window);
  SettleFullScreen(window, true);
  return asked;
}

bool CoversMonitor(SDL_Window* window) {
  if (WindowManagerRuns()) return HeldFullScreen(window);
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) return true;
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS) == 0) return false;
  const SDL_Rect bounds = RealWindowBounds(window), monitor = MonitorOf(window);
  return SDL_RectEquals(&bounds, &monitor);
}

bool FollowWindowManager(SDL_Window* window) {
  if (!WindowManagerRuns()) return false;
  const bool believed_full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  // mutter takes a resize asked for on the way back, before it let the
  // window go, for a full-screen request and holds the window full screen.
  // Full screen it is then, for SDL too, so that the picture is scaled to it
  // and the next F11 leaves it.
  if (HeldFullScreen(window) && !believed_full) {
    SDL_SetWindowResizable(window, SDL_FALSE);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return true;
  }
  if (believed_full) return false;
  // SDL keeps a size it asked for that the window manager refused (and hears
  // of no change after): it is told the real one, which SDL only notes.
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const SDL_Rect real = RealWindowBounds(window);
  if (real.w == w && real.h == h) return false;
  SDL_SetWindowSize(window, real.w, real.h);
  return true;
}

void ToggleDesktopFullScreen(SDL_Window* window) {
  if (CoversMonitor(window)) MakeOrdinaryWindow(window);
  else EnterDesktopFullScreen(window, MonitorOf(window));
}

}  // namespace app::display
