#include "app/error_box_native.h"

namespace app {

void ShowNativeErrorBox(const std::string& text, SDL_Window* window) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Bramsvig", text.c_str(), window);
}

}  // namespace app
