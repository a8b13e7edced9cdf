// The table of presenters and the choice between them. On real graphics
// hardware SDL's GL renderer is cheap; where GL is a software rasterizer
// (virtual machines, remote desktops, Xvfb, old laptops) the same frames cost
// five to six times the CPU of the window's native framebuffer and three
// times the memory. So Auto asks GL who renders, early and aside
// (gl_probe.h), so that start-up does not wait for the answer.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "app/display/gl_probe.h"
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
  return driver == "x11" || driver == "windows" || driver == "emscripten" || driver == "offscreen" || driver == "dummy";
}

bool SoftwareRasterizer(std::string renderer) {
  std::transform(renderer.begin(), renderer.end(), renderer.begin(), [](unsigned char c) { return std::tolower(c); });
  // "GDI Generic" is the OpenGL 1.1 rasterizer Windows has without a driver.
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe", "gdi generic"})
    if (renderer.find(name) != std::string::npos) return true;
  return false;
}

}  // namespace

void StartGlProbe(cli::PresentPath path) {
  static bool started = false;
  if (path != cli::PresentPath::Auto || std::exchange(started, true)) return;
  BeginGlProbe();
}

PresenterChoice MakePresenter(SDL_Window* window, cli::PresentPath path) {
  const char* driver_name = SDL_GetCurrentVideoDriver();
  const std::string_view driver = driver_name != nullptr ? driver_name : "";
  std::string why;
  if (path == cli::PresentPath::Auto) {
    if (!HasNativeFramebuffer(driver)) {
      path = cli::PresentPath::Renderer;
      why = "the " + std::string(driver) + " video driver has no native framebuffer";
    } else if (const GlAnswer answer = TakeGlAnswer(); !answer.Asked) {
      path = cli::PresentPath::Framebuffer;
      why = "no graphics device, so OpenGL could only be a software rasterizer";
    } else {
      const std::string& gl = answer.Renderer;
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
