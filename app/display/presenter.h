// One way of getting the composed 800 x 600 picture onto the window: SDL's
// renderer (GL on real hardware) or the window's native framebuffer (cheap
// where GL would be a software rasterizer). The screen owns exactly one,
// chosen once at start-up (presenters.cpp); the window itself owns no
// renderer, since SDL allows a window surface or a renderer, not both.
#pragma once

#include <SDL.h>

#include <memory>
#include <span>
#include <string>

#include "app/cli/options.h"
#include "app/display/geometry.h"

namespace app::display {

// The picture's two parts, both XRGB8888: the panel at (0, 0) and the
// drawing area at (kAreaLeft, 0). A null area shows the plain button face.
struct Picture {
  SDL_Surface* Panel = nullptr;
  SDL_Surface* Area = nullptr;
};

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Shows the given parts of the picture (logical pixels). With whole, every
  // pixel of the window is shown again, the black bars too. Returns false
  // when nothing could be shown; the caller then asks for a whole picture
  // next time.
  virtual bool Present(const Picture& picture, std::span<const Rect> logical, bool whole) = 0;
  // The renderer lost its textures or device: they are made again here.
  virtual void Reset() {}
};

struct PresenterChoice {
  std::unique_ptr<Presenter> Made;
  std::string Why;  // one line for --verbose: what was picked and why
};

// Starts the GL probe early, in a child process of its own, so that start-up
// need not wait for it and the program never maps a GL driver it will not
// use. Call before SDL_Init; does nothing unless the path is Auto.
void StartGlProbe(cli::PresentPath path);

// Makes the presenter for the window: the asked one, or for Auto the
// framebuffer when GL is a software rasterizer or absent, else the renderer.
// Null when none can be made (SDL's error is set).
PresenterChoice MakePresenter(SDL_Window* window, cli::PresentPath path);

std::unique_ptr<Presenter> MakeRendererPresenter(SDL_Window* window);
std::unique_ptr<Presenter> MakeFramebufferPresenter(SDL_Window* window);

// Fills the rect of the picture into an XRGB8888 destination whose pixel
// (0, 0) is logical (0, 0): the panel, the area or the button face.
void ComposeRect(const Picture& picture, SDL_Surface* destination, Rect logical, int dx = 0, int dy = 0);

}  // namespace app::display
