// The main window's life on Windows. Another program cannot destroy it out
// from under us, and a request to close it (Alt+F4, the task bar) reaches
// SDL as a close event. What SDL leaves alone is the end of the session:
// after WM_ENDSESSION the system ends the process at its own moment, with an
// exit code of its own, so the program ends there itself, with 0. The
// window's older procedure (SDL's) sees every message first.
#include <SDL_syswm.h>
#include <windows.h>

#include <cstdio>

#include "app/display/x11_window.h"

namespace app::display {

namespace {

WNDPROC sdl_procedure = nullptr;

LRESULT CALLBACK WatchProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  const LRESULT result = CallWindowProcW(sdl_procedure, window, message, w, l);
  if (message == WM_ENDSESSION && w != FALSE) {
    std::fflush(nullptr);
    ExitProcess(0);
  }
  return result;
}

}  // namespace

void WatchX11Window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (sdl_procedure != nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return;
  HWND handle = info.info.win.window;
  sdl_procedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchProcedure)));
}

bool X11WindowGone() { return false; }

}  // namespace app::display
