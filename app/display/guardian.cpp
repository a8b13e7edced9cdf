#include "app/display/guardian.h"

#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/display/randr_screen_x11.h"

namespace app::display {

namespace {

// One byte each way on the socket pair: the watcher answers kReady or
// kNothingToGuard once it has looked at the screen; the program may send
// kDisarm; the program's end closing (however it died) is the EOF.
constexpr char kReady = 'R';
constexpr char kNothingToGuard = 'N';
constexpr char kDisarm = 'D';
constexpr int kChannelFd = 3;  // where the watcher keeps its end

// The watcher must never end through Xlib's default handlers: they call
// exit(), which would run the program's atexit handlers in this copy of it.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }
int EndOnXIoError(Display*) { _exit(1); }

// The watcher holds nothing of the program: no descriptor but its end of the
// pair (an inherited X socket would keep the dead program's window on the
// server), no signal handler, and no terminal: Ctrl+C, a closed terminal or a
// signal to the whole process group must not end it before the restore.
void Detach(int channel) {
  setsid();
  prctl(PR_SET_NAME, "bramsvig-guard");  // what ps and top show
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &action, nullptr);
  action.sa_handler = SIG_IGN;
  for (int signal : {SIGINT, SIGHUP, SIGQUIT, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE, SIGUSR1, SIGUSR2})
    sigaction(signal, &action, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);

  if (channel != kChannelFd) {
    dup2(channel, kChannelFd);
    close(channel);
  }
  if (close_range(kChannelFd + 1, ~0U, 0) != 0) {  // a kernel older than 5.9
    const long limit = sysconf(_SC_OPEN_MAX);
    for (int fd = kChannelFd + 1; fd < (limit > 0 ? limit : 1024); ++fd) close(fd);
  }
  // Standard input and output go nowhere; standard error stays for the one
  // line a restore prints.
  const int null = open("/dev/null", O_RDWR);
  dup2(null, 0);
  dup2(null, 1);
  if (fcntl(2, F_GETFD) < 0) dup2(null, 2);
  if (null > 2) close(null);
}

void Answer(char byte) { send(kChannelFd, &byte, 1, MSG_NOSIGNAL); }

[[noreturn]] void Watch(int channel) {
  Detach(channel);
  XSetErrorHandler(IgnoreXError);
  XSetIOErrorHandler(EndOnXIoError);

  Display* display = XOpenDisplay(nullptr);
  std::optional<ScreenState> saved;
  if (display != nullptr) {
    if (HasRandr12(display)) saved = ReadScreen(display);
    XCloseDisplay(display);
  }
  Answer(saved ? kReady : kNothingToGuard);
  if (!saved) _exit(0);

  bool disarmed = false;
  for (;;) {
    char byte = 0;
    const ssize_t got = read(kChannelFd, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got != 1) break;  // EOF: every copy of the program's end is closed
    disarmed |= byte == kDisarm;
  }
  if (!disarmed && (display = XOpenDisplay(nullptr)) != nullptr) {
    if (RestoreScreen(display, *saved))
      std::fprintf(stderr, "bramsvig: the screen has its %dx%d mode back\n", saved->Width, saved->Height);
    XCloseDisplay(display);
  }
  _exit(0);
}

void Reap(pid_t pid) {
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// Only SDL's X11 driver can change the mode for real; on Wayland nothing is
// switched and there is nothing to guard.
bool OnX11() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return false;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver == nullptr || *driver == '\0' || strncasecmp(driver, "x11", 3) == 0;
}

}  // namespace

std::unique_ptr<Guardian> Guardian::Start() {
  if (!OnX11()) return nullptr;
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return nullptr;
  std::fflush(nullptr);  // nothing buffered twice; the watcher ends with _exit anyway
  const pid_t pid = fork();
  if (pid < 0) {
    close(pair[0]);
    close(pair[1]);
    return nullptr;
  }
  if (pid == 0) {
    close(pair[0]);
    Watch(pair[1]);
  }
  close(pair[1]);
  // The watcher has saved the configuration once it answers: only then may
  // the caller change the mode.
  char answer = 0;
  ssize_t got = 0;
  do got = read(pair[0], &answer, 1);
  while (got < 0 && errno == EINTR);
  if (got == 1 && answer == kReady) return std::unique_ptr<Guardian>(new Guardian(pid, pair[0]));
  close(pair[0]);
  Reap(pid);
  return nullptr;
}

void Guardian::Disarm() {
  if (channel_ < 0) return;
  // MSG_NOSIGNAL: a watcher already gone must not raise SIGPIPE here.
  const char byte = kDisarm;
  send(channel_, &byte, 1, MSG_NOSIGNAL);
  close(channel_);
  channel_ = -1;
  Reap(pid_);
}

Guardian::~Guardian() { Disarm(); }

}  // namespace app::display
