// The table of presenters and the choice between them. On real graphics
// hardware SDL's GL renderer is cheap; where GL is a software rasterizer
// (virtual machines, remote desktops, Xvfb, old laptops) the same frames cost
// five to six times the CPU of the window's native framebuffer and three
// times the memory. So Auto asks GL who renders, in a short-lived child
// process started before SDL, so that this process never maps a GL driver it
// does not use and start-up does not wait for the answer.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "app/display/presenter.h"

namespace app::display {

namespace {

struct Entry {
  cli::PresentPath Path;
  const char* Name;
  std::unique_ptr<Presenter> (*Make)(SDL_Window*);
};

constexpr std::array kPresenters{
    Entry{cli::PresentPath::Renderer, "renderer", &MakeRendererPresenter},
    Entry{cli::PresentPath::Framebuffer, "framebuffer", &MakeFramebufferPresenter},
};

// Video drivers whose windows have a framebuffer of their own; elsewhere
// (Wayland) SDL would build the window surface on a renderer anyway.
bool HasNativeFramebuffer(std::string_view driver) {
  return driver == "x11" || driver == "emscripten" || driver == "offscreen" || driver == "dummy";
}

bool SoftwareRasterizer(std::string renderer) {
  std::transform(renderer.begin(), renderer.end(), renderer.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
    if (renderer.find(name) != std::string::npos) return true;
  return false;
}

bool GpuDevicePresent() {
  for (const char* path : {"/dev/dri/renderD128", "/dev/dri/card0", "/dev/nvidia0"})
    if (access(path, F_OK) == 0) return true;
  return false;
}

struct Probe {
  pid_t Pid = -1;
  int Fd = -1;
  bool Skipped = false;  // no GPU device: GL could only be software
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

// The probe's answer: the GL renderer's name, empty when there is no GL.
std::string ProbeAnswer() {
  std::string answer;
  if (probe.Fd < 0) return answer;
  char buffer[256];
  // A GL driver that hangs must not hold the program up for long.
  pollfd wait{probe.Fd, POLLIN, 0};
  while (poll(&wait, 1, 3000) > 0) {
    const ssize_t n = read(probe.Fd, buffer, sizeof buffer);
    if (n <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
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

}  // namespace

void StartGlProbe(cli::PresentPath path) {
  if (path != cli::PresentPath::Auto || probe.Pid > 0 || probe.Skipped) return;
  if (!GpuDevicePresent()) {
    probe.Skipped = true;
    return;
  }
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

PresenterChoice MakePresenter(SDL_Window* window, cli::PresentPath path) {
  const char* driver_name = SDL_GetCurrentVideoDriver();
  const std::string_view driver = driver_name != nullptr ? driver_name : "";
  std::string why;
  if (path == cli::PresentPath::Auto) {
    if (!HasNativeFramebuffer(driver)) {
      path = cli::PresentPath::Renderer;
      why = "the " + std::string(driver) + " video driver has no native framebuffer";
    } else if (probe.Skipped || probe.Fd < 0) {
      path = cli::PresentPath::Framebuffer;
      why = "no graphics device, so OpenGL could only be a software rasterizer";
    } else {
      const std::string gl = ProbeAnswer();
      const bool software = gl.empty() || SoftwareRasterizer(gl);
      path = software ? cli::PresentPath::Framebuffer : cli::PresentPath::Renderer;
      why = gl.empty() ? "no OpenGL" : "OpenGL renders with " + gl;
    }
  } else {
    why = "asked for";
  }
  // The native framebuffer, not one SDL would build on a renderer.
  if (path == cli::PresentPath::Framebuffer && HasNativeFramebuffer(driver))
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  for (const Entry& entry : kPresenters) {
    if (entry.Path != path) continue;
    PresenterChoice choice{entry.Make(window), std::string(entry.Name) + " (" + why + ")"};
    return choice;
  }
  return {};
}

}  // namespace app::display
