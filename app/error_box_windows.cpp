// The system's own message box, as Windows programs show their errors: stop
// icon, one OK button, owned by the main window when there is one.
#include <SDL_syswm.h>
#include <windows.h>

#include "app/error_box_native.h"
#include "app/windows_text.h"

namespace app {

void ShowNativeErrorBox(const std::string& text, SDL_Window* window) {
  HWND owner = nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_WINDOWS)
    owner = info.info.win.window;
  MessageBoxW(owner, Wide(text).c_str(), L"Bramsvig", MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
}

}  // namespace app
