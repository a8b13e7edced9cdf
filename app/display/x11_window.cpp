#include "app/display/x11_window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <atomic>
#include <cstring>

namespace app::display {

namespace {

std::atomic<unsigned long> watched{0};
std::atomic<bool> gone{false};
Display* connection = nullptr;  // SDL's, once the window is watched

int OnXError(Display*, XErrorEvent* error) {
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) && error->resourceid == watched)
    gone = true;
  return 0;  // taken: no dump, no exit
}

}  // namespace

namespace {

// SDL asks a compositing window manager to let its windows bypass the
// compositor. mutter then hands a full-screen window the screen, and on the
// way back to an ordinary window its compositor may keep showing the window
// as it stood in between, for good, however often the program draws: the
// old scaled picture beside the new one. Asked instead to stay composited
// (2; mutter would also bypass a window that draws whole frames on its own);
// compositing a picture of this size costs little.
void StayComposited() {
  const Atom bypass = XInternAtom(connection, "_NET_WM_BYPASS_COMPOSITOR", False);
  const long keep = 2;
  XChangeProperty(connection, watched, bypass, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&keep), 1);
}

}  // namespace

void WatchX11Window(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched = info.info.x11.window;
  connection = info.info.x11.display;
  XSetErrorHandler(OnXError);
  StayComposited();
}

bool X11WindowGone() { return gone; }

namespace {

// The window a property of `owner` names, or None.
Window WindowProperty(Window owner, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = None;
  if (XGetWindowProperty(connection, owner, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1)
    named = *reinterpret_cast<Window*>(data);
  if (data != nullptr) XFree(data);
  return named;
}

}  // namespace

bool WindowManagerRuns() {
  if (connection == nullptr) return true;
  // A window manager names its check window on the root and on the window
  // itself; one that died leaves the root's name behind, naming nothing.
  const Atom check = XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", False);
  const Window named = WindowProperty(DefaultRootWindow(connection), check);
  return named != None && WindowProperty(named, check) == named;
}

bool WindowManagerFrames() { return connection != nullptr && WindowManagerRuns(); }

void TakeFocusOnClick(SDL_Window* window) {
  if (connection == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) || WindowManagerRuns()) return;
  SDL_SetWindowInputFocus(window);
}

bool HeldFullScreen(SDL_Window* window) {
  if (connection == nullptr) return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  const Atom state = XInternAtom(connection, "_NET_WM_STATE", False);
  const Atom full = XInternAtom(connection, "_NET_WM_STATE_FULLSCREEN", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool held = false;
  if (XGetWindowProperty(connection, watched, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
          Success &&
      type == XA_ATOM && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) held |= atoms[i] == full;
  }
  if (data != nullptr) XFree(data);
  return held;
}

namespace {

void AskState(long change, const char* first, const char* second = nullptr) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = watched;
  event.xclient.message_type = XInternAtom(connection, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = change;
  event.xclient.data.l[1] = static_cast<long>(XInternAtom(connection, first, False));
  if (second != nullptr) event.xclient.data.l[2] = static_cast<long>(XInternAtom(connection, second, False));
  event.xclient.data.l[3] = 1;  // from an application
  XSendEvent(connection, DefaultRootWindow(connection), False, SubstructureNotifyMask | SubstructureRedirectMask,
             &event);
}

}  // namespace

void AskFullScreen(bool on) {
  if (connection == nullptr) return;
  constexpr long kRemove = 0, kAdd = 1;
  AskState(on ? kAdd : kRemove, "_NET_WM_STATE_FULLSCREEN");
  if (!on) AskState(kRemove, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
  XFlush(connection);
}

SDL_Rect RealWindowBounds(SDL_Window* window) {
  SDL_Rect bounds{};
  SDL_GetWindowPosition(window, &bounds.x, &bounds.y);
  SDL_GetWindowSize(window, &bounds.w, &bounds.h);
  XWindowAttributes attributes{};
  Window child = None;
  if (connection == nullptr || !XGetWindowAttributes(connection, watched, &attributes) ||
      !XTranslateCoordinates(connection, watched, DefaultRootWindow(connection), 0, 0, &bounds.x, &bounds.y, &child))
    return bounds;
  bounds.w = attributes.width;
  bounds.h = attributes.height;
  return bounds;
}

std::vector<SDL_Rect> X11Monitors() {
  std::vector<SDL_Rect> monitors;
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (connection == nullptr || !XRRQueryExtension(connection, &event_base, &error_base) ||
      !XRRQueryVersion(connection, &major, &minor) || major * 100 + minor < 105)
    return monitors;
  int count = 0;
  XRRMonitorInfo* info = XRRGetMonitors(connection, DefaultRootWindow(connection), True, &count);
  for (int i = 0; i < count; ++i) {
    const SDL_Rect bounds{info[i].x, info[i].y, info[i].width, info[i].height};
    if (info[i].primary) monitors.insert(monitors.begin(), bounds);
    else monitors.push_back(bounds);
  }
  if (info != nullptr) XRRFreeMonitors(info);
  return monitors;
}

}  // namespace app::display
