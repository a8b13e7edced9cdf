// Ending the program from its console on Windows: Ctrl+C and Ctrl+Break ask
// it to close, as the window's close does, and the loop ends it with exit
// code 0. Closing the console gives the process a few seconds before the
// system ends it with an error code, so the handler (a thread of its own)
// waits there while the main thread closes the window and returns 0, and
// ends the process with 0 itself should that take too long. With the modal
// error box open the main thread cannot look, so the process ends at once,
// with the code of a quit; a mode set by --exclusive comes back by itself.
// Logging off and shutting down reach the main window (x11_window_windows.cpp).
#include <windows.h>

#include <atomic>

#include "app/quit_signals.h"

namespace app {

namespace {

std::atomic<bool> quit_requested{false};
std::atomic<bool> box_open{false};
constexpr DWORD kGraceMs = 4000;  // the system allows about five seconds

BOOL WINAPI OnConsoleEvent(DWORD event) {
  quit_requested = true;
  if (box_open) ExitProcess(0);
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  Sleep(kGraceMs);
  ExitProcess(0);
}

}  // namespace

void InstallQuitSignals() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

bool QuitRequested() { return quit_requested; }

void SetBoxOpen(bool open) { box_open = open; }

// No child of ours is ever ended here: there is no guardian process.
void KeepChild(pid_t) {}

}  // namespace app
