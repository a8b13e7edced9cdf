// SDL_Init's video drivers can be loud or worse: libwayland writes its own
// complaints to stderr while SDL probes for a compositor that is not there,
// and Debian's SDL 2.26 crashes on a Wayland compositor that offers no input
// device. While the guard lives, stderr is quiet (the caller says in one line
// what went wrong, from SDL_GetError), and a crash ends the program with one
// line that names the driver instead of a bare "Segmentation fault".
#pragma once

namespace app {

class StartupCrashGuard {
 public:
  StartupCrashGuard();
  ~StartupCrashGuard();
  StartupCrashGuard(const StartupCrashGuard&) = delete;
  StartupCrashGuard& operator=(const StartupCrashGuard&) = delete;
};

}  // namespace app
