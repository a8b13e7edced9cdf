// Where the error box appears, one file per platform: an SDL message box on
// the desktop, a message on the page in the browser. Only error_box.cpp
// calls it, with the text as shown.
#pragma once

#include <SDL.h>

#include <string>

namespace app {

void ShowNativeErrorBox(const std::string& text, SDL_Window* window);

}  // namespace app
