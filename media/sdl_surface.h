// A media::Surface backed by an SDL surface: the drawing area's back surface
// in the program, a plain software surface in the headless runner and tests.
#pragma once

#include <SDL.h>

#include "media/lists.h"

namespace media {

// The one pixel format of the back surface and of every built picture, so a
// draw is a plain copy with no conversion.
inline constexpr Uint32 kSurfaceFormat = SDL_PIXELFORMAT_RGB888;  // XRGB8888

// Told of every picture drawn onto a surface, in draw order. The drawing
// area compares one frame's draws with the last frame's, so it presents only
// what changed without comparing pixels.
class DrawObserver {
 public:
  virtual ~DrawObserver() = default;
  // picture identifies what was drawn; (x, y) is where its top-left went,
  // before clipping; w x h is its size.
  virtual void Drawn(const void* picture, int x, int y, int w, int h) = 0;
};

class SdlSurface : public Surface {
 public:
  SdlSurface() = default;
  ~SdlSurface() override { Release(); }
  SdlSurface(const SdlSurface&) = delete;
  SdlSurface& operator=(const SdlSurface&) = delete;

  // Makes a black width x height XRGB8888 surface; false when SDL cannot.
  bool Make(int width, int height);
  void Release();
  void FillBlack();

  SDL_Surface* Get() const { return surface_; }
  explicit operator bool() const { return surface_ != nullptr; }

  void SetObserver(DrawObserver* observer) { observer_ = observer; }
  DrawObserver* Observer() const { return observer_; }

  // Writes the surface as a 24-bit BMP; false on failure.
  bool SaveBmp24(const char* path) const;

 private:
  SDL_Surface* surface_ = nullptr;
  DrawObserver* observer_ = nullptr;
};

}  // namespace media
