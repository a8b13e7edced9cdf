// The page's icon is the site's own; the canvas has none.
#include "app/display/window_icons.h"

namespace app::display {

bool TakesWindowIcon() { return false; }

void SetWindowIcons(SDL_Window*) {}

}  // namespace app::display
