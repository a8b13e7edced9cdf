// The guardian of the desktop's display mode under --exclusive: a small
// process that outlives the program just long enough to give the screen its
// own mode back when the program dies without doing so (kill -9, a crash, a
// signal no handler saw). It reads and puts back the screen's layout as
// randr_screen_x11.h does.
//
// Call order: Start() BEFORE the mode is changed, and before SDL_Init: it
// forks, and a child forked before SDL started holds no SDL state and no
// thread's locks. (Started later it still works: the child closes every
// inherited descriptor, SDL's X connection included, and touches none of
// SDL's state; but fork in a process with threads is best avoided.) When the
// program has put the mode back itself, Disarm(); the destructor does so too.
#pragma once

#include <sys/types.h>

#include <memory>

namespace app::display {

class Guardian {
 public:
  // On X11 (DISPLAY set, SDL_VIDEODRIVER unset or "x11", XRandR 1.2 present):
  // starts the watcher, which saves the screen's configuration (screen size
  // and, for each CRTC, mode, position, rotation and outputs) before this
  // returns. Null where nothing needs guarding or the watcher could not start
  // (no X11 display, Wayland, XRandR missing). Never throws.
  static std::unique_ptr<Guardian> Start();

  // The program gave the mode back itself: the watcher ends without touching
  // anything. Waits for it to end (a few milliseconds), so no zombie is left.
  void Disarm();

  ~Guardian();
  Guardian(const Guardian&) = delete;
  Guardian& operator=(const Guardian&) = delete;

  // The watcher's process id (tests look for it after the program is gone).
  pid_t WatcherPid() const { return pid_; }

 private:
  Guardian(pid_t pid, int channel) : pid_(pid), channel_(channel) {}

  pid_t pid_;
  int channel_;  // our end of the socket pair; -1 once disarmed
};

}  // namespace app::display
