#include "app/startup_crash.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace app {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL};
char message[256];
std::size_t message_length = 0;
int saved_stderr = -1;  // the real stderr while the guard quiets it

void OnCrash(int) {
  ssize_t ignored = write(saved_stderr >= 0 ? saved_stderr : STDERR_FILENO, message, message_length);
  (void)ignored;
  _exit(1);
}

// The driver SDL will try first, as far as the environment tells.
const char* LikelyDriver() {
  if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked != nullptr && *asked != '\0') return asked;
  if (std::getenv("WAYLAND_DISPLAY") != nullptr && std::getenv("DISPLAY") == nullptr) return "wayland";
  return "video";
}

}  // namespace

StartupCrashGuard::StartupCrashGuard() {
  const char* driver = LikelyDriver();
  const char* head = "bramsvig: cannot start: SDL's ";
  const char* tail = " driver crashed while starting (for Wayland: does the compositor offer a keyboard or pointer?).\n";
  message_length = 0;
  for (const char* part : {head, driver, tail}) {
    const std::size_t n = std::min(std::strlen(part), sizeof message - message_length - 1);
    std::memcpy(message + message_length, part, n);
    message_length += n;
  }
  struct sigaction action {};
  action.sa_handler = OnCrash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (int s : kSignals) sigaction(s, &action, nullptr);

  std::fflush(stderr);
  saved_stderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved_stderr >= 0 && quiet >= 0) dup2(quiet, STDERR_FILENO);
  if (quiet >= 0) close(quiet);
}

StartupCrashGuard::~StartupCrashGuard() {
  if (saved_stderr >= 0) {
    dup2(saved_stderr, STDERR_FILENO);
    close(saved_stderr);
    saved_stderr = -1;
  }
  for (int s : kSignals) signal(s, SIG_DFL);
}

}  // namespace app
