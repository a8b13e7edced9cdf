// In the browser there is no X11: nothing outside the page can destroy the
// canvas, so there is nothing to watch.
#include "app/display/x11_window.h"

namespace app::display {

void WatchX11Window(SDL_Window*) {}

bool X11WindowGone() { return false; }

}  // namespace app::display
