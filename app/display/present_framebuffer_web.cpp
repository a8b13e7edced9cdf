// The page's canvas as the window's framebuffer. The picture is composed
// into a surface whose bytes are already the canvas's RGBA, and each changed
// rectangle goes to the canvas straight from the program's memory. SDL's own
// window surface would be converted to RGBA pixel by pixel in JavaScript,
// all 800 x 600 of it for any change: 7 ms of the page's way to its first
// picture, and most of what a tick cost. The canvas keeps the program's
// 800 x 600 pixels; the page scales what it shows (web/page.js).
#include <emscripten.h>

#include "app/display/presenter.h"

// Draws the w x h part at (x, y) of the width x height RGBA picture at
// pixels onto the program's canvas. The picture's view of the program's
// memory is made once, and again only when the memory grows (which gives it
// a new buffer).
EM_JS(void, bramsvig_put_canvas, (const void* pixels, int width, int height, int x, int y, int w, int h), {
  const canvas = Module.canvas;
  if (!canvas) return;
  let put = Module.bramsvigCanvasPut;
  if (!put || put.buffer !== HEAPU8.buffer || put.pixels !== pixels) {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    put = Module.bramsvigCanvasPut = { buffer: HEAPU8.buffer, pixels, context: put ? put.context : canvas.getContext('2d'),
                                       image: new ImageData(bytes, width, height) };
  }
  put.context.putImageData(put.image, 0, 0, x, y, w, h);
});

namespace app::display {

namespace {

class CanvasPresenter final : public Presenter {
 public:
  CanvasPresenter() = default;
  ~CanvasPresenter() override {
    if (canvas_ != nullptr) SDL_FreeSurface(canvas_);
  }

  bool Present(const Picture& picture, std::span<const Rect> logical, bool whole) override {
    if (canvas_ == nullptr) {
      // ABGR8888 is R, G, B, A in memory: the canvas's own order. Blits from
      // the XRGB8888 parts fill in an opaque alpha.
      canvas_ = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_ABGR8888);
      if (canvas_ == nullptr) return false;
      SDL_SetSurfaceBlendMode(canvas_, SDL_BLENDMODE_NONE);
      whole = true;
    }
    if (whole) logical = std::span<const Rect>(&kWholePicture, 1);
    for (const Rect& part : logical) {
      const Rect r = Intersect(part, kWholePicture);
      if (r.Empty()) continue;
      ComposeRect(picture, canvas_, r);
      bramsvig_put_canvas(canvas_->pixels, kLogicalWidth, kLogicalHeight, r.X, r.Y, r.W, r.H);
    }
    return true;
  }

 private:
  SDL_Surface* canvas_ = nullptr;
};

}  // namespace

std::unique_ptr<Presenter> MakeFramebufferPresenter(SDL_Window*) { return std::make_unique<CanvasPresenter>(); }

}  // namespace app::display
