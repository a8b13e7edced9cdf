// Windows gives a switched mode back to its own layout of the monitors.
#include "app/display/desktop_layout.h"

namespace app::display {

void KeepDesktopLayout(SDL_Window*) {}

void PutBackDesktopLayout(SDL_Window*) {}

bool PutsBackDesktopLayout() { return false; }

}  // namespace app::display
