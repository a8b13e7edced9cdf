// The GL probe on Linux: a child process forked before SDL starts asks GL who
// renders and writes the name into a pipe.
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/display/gl_probe.h"

namespace app::display {

namespace {

bool GpuDevicePresent() {
  for (const char* path : {"/dev/dri/renderD128", "/dev/dri/card0", "/dev/nvidia0"})
    if (access(path, F_OK) == 0) return true;
  return false;
}

struct Probe {
  pid_t Pid = -1;
  int Fd = -1;
} probe;

// In the child: who renders GL on this display, written to fd; exits.
[[noreturn]] void RunProbe(int fd) {
  std::string answer;
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    auto get = context != nullptr ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
    constexpr unsigned kGlRenderer = 0x1F01;
    if (get != nullptr && get(kGlRenderer) != nullptr) answer = reinterpret_cast<const char*>(get(kGlRenderer));
  }
  ssize_t ignored = write(fd, answer.data(), answer.size());
  (void)ignored;
  _exit(0);
}

}  // namespace

void BeginGlProbe() {
  if (probe.Pid > 0 || !GpuDevicePresent()) return;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    RunProbe(fds[1]);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return;
  }
  probe.Pid = pid;
  probe.Fd = fds[0];
}

GlAnswer TakeGlAnswer() {
  GlAnswer answer;
  if (probe.Fd < 0) return answer;
  answer.Asked = true;
  char buffer[256];
  // A GL driver that hangs must not hold the program up for long.
  pollfd wait{probe.Fd, POLLIN, 0};
  while (poll(&wait, 1, 3000) > 0) {
    const ssize_t n = read(probe.Fd, buffer, sizeof buffer);
    if (n <= 0) break;
    answer.Renderer.append(buffer, static_cast<std::size_t>(n));
  }
  close(probe.Fd);
  probe.Fd = -1;
  if (probe.Pid > 0) {
    kill(probe.Pid, SIGKILL);  // nothing if it already ended
    waitpid(probe.Pid, nullptr, 0);
    probe.Pid = -1;
  }
  return answer;
}

}  // namespace app::display
