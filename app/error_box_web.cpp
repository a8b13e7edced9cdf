#include <emscripten.h>

#include "app/error_box_native.h"

namespace app {

// SDL's own box in the browser is alert(), which stops the page; the page
// shows the text as an ordinary message instead, and the program runs on.
void ShowNativeErrorBox(const std::string& text, SDL_Window*) {
  EM_ASM({
    const text = UTF8ToString($0);
    if (Module.bramsvigError) Module.bramsvigError(text);
  }, text.c_str());
}

}  // namespace app
