// The page's canvas as the window's framebuffer. The picture is composed
// into a surface whose bytes are already the canvas's RGBA, and each changed
// rectangle goes to the canvas straight from the program's memory. SDL's own
// window surface would be converted to RGBA pixel by pixel in JavaScript,
// all 800 x 600 of it for any change: 7 ms of the page's way to its first
// picture, and most of what a tick cost. The canvas keeps the program's
// 800 x 600 pixels; the page scales what it shows (web/page.js).
#include <emscripten.h>

#include <algorithm>
#include <cstdint>

#include "app/display/presenter.h"
#include "app/widgets/theme.h"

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

// An opaque canvas pixel: R, G, B, A in memory.
constexpr std::uint32_t Rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return 0xFF000000u | (b << 16) | (g << 8) | r;
}

// The part's pixels inside wanted (logical pixels), from the XRGB8888
// source (null: the plain button face) into the canvas's RGBA: a word's
// red and blue change places and the alpha is filled in. SDL's blit
// between the two formats goes byte by byte through its general path,
// about 3 ms for the first whole picture.
void CopyRgba(const SDL_Surface* source, Rect part, Rect wanted, SDL_Surface* canvas) {
  const Rect r = Intersect(part, wanted);
  if (r.Empty()) return;
  constexpr std::uint32_t kFace = Rgba(widgets::theme::kBtnFace.R, widgets::theme::kBtnFace.G, widgets::theme::kBtnFace.B);
  for (int y = r.Y; y < r.Y + r.H; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(canvas->pixels) + y * canvas->pitch) + r.X;
    if (source == nullptr) {
      std::fill_n(out, r.W, kFace);
      continue;
    }
    const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(source->pixels) +
                                                            (y - part.Y) * source->pitch) + (r.X - part.X);
    for (int x = 0; x < r.W; ++x) {
      const std::uint32_t p = in[x];
      out[x] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    }
  }
}

class CanvasPresenter final : public Presenter {
 public:
  CanvasPresenter() = default;
  ~CanvasPresenter() override {
    if (canvas_ != nullptr) SDL_FreeSurface(canvas_);
  }

  bool Present(const Picture& picture, std::span<const Rect> logical, bool whole) override {
    if (canvas_ == nullptr) {
      // ABGR8888 is R, G, B, A in memory: the canvas's own order.
      canvas_ = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_ABGR8888);
      if (canvas_ == nullptr) return false;
      whole = true;
    }
    if (whole) logical = std::span<const Rect>(&kWholePicture, 1);
    for (const Rect& part : logical) {
      const Rect r = Intersect(part, kWholePicture);
      if (r.Empty()) continue;
      CopyRgba(picture.Panel, kPanelPart, r, canvas_);
      CopyRgba(picture.Area, kAreaPart, r, canvas_);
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
