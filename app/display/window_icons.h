// The main window's icon at every size the package installs, for the window
// manager's task bar, window list and switcher. SDL hands over one picture
// only; on X11 the window gets them all, each drawn for its size. Nothing
// happens on other video drivers, which take the one SDL_SetWindowIcon gives.
#pragma once

#include <SDL.h>

namespace app::display {

// Whether the window shows the one icon SDL_SetWindowIcon gives: not in the
// browser, where the page's icon is the site's own and making the picture
// for it only held up the first frame.
bool TakesWindowIcon();

// Call once the window exists, after SDL_SetWindowIcon.
void SetWindowIcons(SDL_Window* window);

}  // namespace app::display
