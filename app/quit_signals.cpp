#include "app/quit_signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace app {

namespace {

volatile std::sig_atomic_t quit_requested = 0;
volatile std::sig_atomic_t box_open = 0;
volatile pid_t kept_child = 0;

// Ends every child process of ours but the kept one: the box SDL forked.
// Only async-signal-safe calls: the children come from /proc.
bool EndBoxChildren() {
  char path[64] = "/proc/self/task/";
  // The children of the thread that showed the box: the main thread, whose
  // id is the process id.
  pid_t self = getpid();
  char digits[16];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + self % 10);
    self /= 10;
  } while (self > 0);
  int at = 16;
  while (n > 0) path[at++] = digits[--n];
  for (const char* rest = "/children"; *rest != '\0'; ++rest) path[at++] = *rest;
  path[at] = '\0';

  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[256];
  const ssize_t got = read(fd, buffer, sizeof buffer - 1);
  close(fd);
  bool ended = false;
  pid_t pid = 0;
  for (ssize_t i = 0; i <= got; ++i) {
    if (i < got && buffer[i] >= '0' && buffer[i] <= '9') {
      pid = pid * 10 + (buffer[i] - '0');
      continue;
    }
    if (pid > 0 && pid != kept_child) {
      kill(pid, SIGKILL);
      ended = true;
    }
    pid = 0;
  }
  return ended;
}

void OnQuitSignal(int) {
  quit_requested = 1;
  // A box shown in this very process cannot be ended from here: then the
  // process ends at once, with the exit code of a quit.
  if (box_open && !EndBoxChildren()) _exit(0);
}

}  // namespace

void InstallQuitSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a wait for events wakes up and the loop sees the request
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
}

bool QuitRequested() { return quit_requested != 0; }

void SetBoxOpen(bool open) { box_open = open ? 1 : 0; }

void KeepChild(pid_t pid) { kept_child = pid; }

}  // namespace app
