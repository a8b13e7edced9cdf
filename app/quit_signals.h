// SIGINT, SIGTERM and SIGHUP (Ctrl+C, kill, a closed terminal) ask the
// program to close, as the window system's close request does: the main
// window finalises the drawing area and the program ends with exit code 0.
// They do so also while the modal error box is open, which otherwise would
// hold the process until somebody pressed OK.
#pragma once

#include <sys/types.h>

namespace app {

// Installs the handlers; call before SDL_Init, which is then told to leave
// signals alone.
void InstallQuitSignals();
// A quit signal came; the loop closes the main window.
bool QuitRequested();

// The error box tells the handlers while it is open. A signal then ends the
// box's process (SDL shows the box in a child process of ours); the box call
// returns and the loop closes the window as usual.
void SetBoxOpen(bool open);
// A child of ours that is not a box and must survive a quit signal.
void KeepChild(pid_t pid);

}  // namespace app
