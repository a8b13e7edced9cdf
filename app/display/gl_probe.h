// Who renders OpenGL on this display, asked early so that start-up need not
// wait for the answer. One file per platform: on Linux a short-lived child
// process started before SDL, so this process never maps a GL driver it does
// not use; on Windows a thread of its own that asks WGL straight, touching
// no SDL; the browser has nothing to ask. presenters.cpp starts the probe and
// reads its answer once.
#pragma once

#include <string>

namespace app::display {

// Starts the probe; call before SDL_Init, at most once.
void BeginGlProbe();

struct GlAnswer {
  // False: no probe ran, as there is no graphics device and OpenGL could
  // only be a software rasterizer.
  bool Asked = false;
  // The GL renderer's name; empty when there is no GL.
  std::string Renderer;
};

// Waits (briefly) for the probe's answer and ends the probe. Call once.
GlAnswer TakeGlAnswer();

}  // namespace app::display
