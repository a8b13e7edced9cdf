// guardian_probe: a stand-in for the program under --exclusive, for the
// guardian's end-to-end test. It starts the guardian, switches the first
// connected output to the mode named on the command line the way SDL does
// (the CRTC only; the screen keeps its size), prints "ready" and waits:
//   SIGUSR1  put the mode back itself, Disarm(), exit 0 (a clean quit)
//   SIGUSR2  Disarm() with the mode left switched, exit 0 (shows that a
//            disarmed guardian touches nothing)
// Any other signal ends it the default way, which the guardian must mend.
// Its X connection is open before the guardian starts, to show the watcher
// keeps none of the program's descriptors.
//   guardian_probe [MODE]      e.g. 800x600; none: switch nothing
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/display/guardian.h"

namespace {

struct Switch {
  Display* Dpy = nullptr;
  XRRScreenResources* Resources = nullptr;
  RRCrtc Crtc = 0;
  XRRCrtcInfo* Before = nullptr;
  RROutput Output = 0;
};

bool SetMode(Switch& s, RRMode mode) {
  return XRRSetCrtcConfig(s.Dpy, s.Resources, s.Crtc, CurrentTime, s.Before->x, s.Before->y, mode, s.Before->rotation,
                          &s.Output, 1) == RRSetConfigSuccess;
}

// Opens the X connection and finds the first lit output's CRTC.
bool Connect(Switch& s) {
  s.Dpy = XOpenDisplay(nullptr);
  if (s.Dpy == nullptr) return false;
  s.Resources = XRRGetScreenResources(s.Dpy, DefaultRootWindow(s.Dpy));
  for (int i = 0; i < s.Resources->noutput && s.Crtc == 0; ++i) {
    XRROutputInfo* output = XRRGetOutputInfo(s.Dpy, s.Resources, s.Resources->outputs[i]);
    if (output->connection == RR_Connected && output->crtc != 0) {
      s.Crtc = output->crtc;
      s.Output = s.Resources->outputs[i];
    }
    XRRFreeOutputInfo(output);
  }
  if (s.Crtc == 0) return false;
  s.Before = XRRGetCrtcInfo(s.Dpy, s.Resources, s.Crtc);
  return true;
}

bool SwitchTo(Switch& s, const std::string& name) {
  for (int i = 0; i < s.Resources->nmode; ++i)
    if (name == s.Resources->modes[i].name) {
      const bool done = SetMode(s, s.Resources->modes[i].id);
      XSync(s.Dpy, False);
      return done;
    }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  sigset_t wanted;
  sigemptyset(&wanted);
  sigaddset(&wanted, SIGUSR1);
  sigaddset(&wanted, SIGUSR2);
  sigprocmask(SIG_BLOCK, &wanted, nullptr);

  // The X connection is open before the guardian starts, as SDL's would be
  // for a caller that starts it late: the watcher must not keep it.
  Switch s;
  const bool connected = Connect(s);
  auto guardian = app::display::Guardian::Start();
  if (!guardian) {
    std::printf("no guardian\n");
    return 0;
  }
  std::printf("pid %d guardian %d\n", static_cast<int>(getpid()), static_cast<int>(guardian->WatcherPid()));
  if (argc > 1 && !(connected && SwitchTo(s, argv[1]))) {
    std::fprintf(stderr, "guardian_probe: cannot switch to %s\n", argv[1]);
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);

  int signal = 0;
  sigwait(&wanted, &signal);
  if (signal == SIGUSR1 && s.Before != nullptr) {
    SetMode(s, s.Before->mode);
    XSync(s.Dpy, False);
  }
  guardian->Disarm();
  std::printf("disarmed\n");
  return 0;
}
