#include "app/display/x11_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstring>

namespace app::display {

namespace {

std::atomic<unsigned long> watched{0};
std::atomic<bool> gone{false};

int OnXError(Display*, XErrorEvent* error) {
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) && error->resourceid == watched)
    gone = true;
  return 0;  // taken: no dump, no exit
}

}  // namespace

void WatchX11Window(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched = info.info.x11.window;
  XSetErrorHandler(OnXError);
}

bool X11WindowGone() { return gone; }

}  // namespace app::display
