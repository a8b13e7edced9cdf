// On Windows the window takes its icons from the .exe's own resources, at
// every size the system asks for, so there is nothing to hand over here.
#include "app/display/window_icons.h"

namespace app::display {

bool TakesWindowIcon() { return true; }

void SetWindowIcons(SDL_Window*) {}

}  // namespace app::display
