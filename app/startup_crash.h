// Some video drivers die inside SDL_Init instead of failing (Debian's SDL
// 2.26 crashes on a Wayland compositor that offers no input device). While
// the guard lives, such a crash ends the program with one line on stderr
// that names the driver, instead of a bare "Segmentation fault".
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
