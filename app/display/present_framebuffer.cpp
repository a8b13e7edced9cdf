// The window's native framebuffer: the picture goes into the window surface
// (shared memory with the X server where it can) and only the changed
// rectangles are sent. At 1:1 the parts are copied straight in; on a larger
// or smaller window the picture is kept in a logical copy and the changed
// parts are scaled from it with the sharp filter, so strokes stay even.
#include <vector>

#include "app/display/letterbox.h"
#include "app/display/presenter.h"
#include "app/display/sharp_scaler.h"

namespace app::display {

namespace {

constexpr int kMaxRects = 8;

class FramebufferPresenter final : public Presenter {
 public:
  explicit FramebufferPresenter(SDL_Window* window) : window_(window) {}
  ~FramebufferPresenter() override {
    if (logical_ != nullptr) SDL_FreeSurface(logical_);
    if (scaled_ != nullptr) SDL_FreeSurface(scaled_);
  }

  bool Present(const Picture& picture, std::span<const Rect> logical, bool whole) override {
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (screen == nullptr) return false;
    // A new surface (the window was resized or the surface remade) holds
    // nothing of ours yet.
    if (screen != screen_ || screen->w != out_w_ || screen->h != out_h_) {
      if (!Layout(screen)) return false;
      whole = true;
    }
    if (whole) logical = std::span<const Rect>(&kWholePicture, 1);

    SDL_Rect sent[kMaxRects];
    int count = 0;
    for (const Rect& r : logical) {
      const Rect shown = Show(picture, screen, r);
      if (shown.Empty()) continue;
      if (count == kMaxRects) {
        // More parts than we keep apart: send their common bounds.
        const Rect all = Union({sent[0].x, sent[0].y, sent[0].w, sent[0].h}, shown);
        sent[0] = {all.X, all.Y, all.W, all.H};
        continue;
      }
      sent[count++] = {shown.X, shown.Y, shown.W, shown.H};
    }
    if (whole) {
      FillBars(screen);
      return SDL_UpdateWindowSurface(window_) == 0;
    }
    if (count == 0) return true;
    return SDL_UpdateWindowSurfaceRects(window_, sent, count) == 0;
  }

 private:
  bool Layout(SDL_Surface* screen) {
    screen_ = screen;
    out_w_ = screen->w;
    out_h_ = screen->h;
    box_ = Letterbox(kLogicalWidth, kLogicalHeight, out_w_, out_h_);
    direct_ = box_.W == kLogicalWidth && box_.H == kLogicalHeight;
    if (scaled_ != nullptr) SDL_FreeSurface(scaled_);
    scaled_ = nullptr;
    if (direct_ || box_.Empty()) return !box_.Empty();
    if (logical_ == nullptr) {
      logical_ = SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_RGB888);
      if (logical_ == nullptr) return false;
      SDL_SetSurfaceBlendMode(logical_, SDL_BLENDMODE_NONE);
    }
    scaler_.Configure(kLogicalWidth, kLogicalHeight, box_.W, box_.H);
    // The scaler writes XRGB8888; a screen of another format (16-bit, say)
    // gets the scaled pixels through a converting copy.
    if (screen->format->format != SDL_PIXELFORMAT_RGB888) {
      scaled_ = SDL_CreateRGBSurfaceWithFormat(0, box_.W, box_.H, 32, SDL_PIXELFORMAT_RGB888);
      if (scaled_ == nullptr) return false;
      SDL_SetSurfaceBlendMode(scaled_, SDL_BLENDMODE_NONE);
    }
    return true;
  }

  // Puts logical rect r on the screen surface; returns the screen rect it
  // changed.
  Rect Show(const Picture& picture, SDL_Surface* screen, Rect r) {
    r = Intersect(r, {0, 0, kLogicalWidth, kLogicalHeight});
    if (r.Empty()) return {};
    if (direct_) {
      ComposeRect(picture, screen, r, box_.X, box_.Y);
      return r.Offset(box_.X, box_.Y);
    }
    ComposeRect(picture, logical_, r);
    const Rect out = scaler_.DestCovering(r);
    if (out.Empty()) return {};
    const auto* source = static_cast<const std::uint32_t*>(logical_->pixels);
    if (scaled_ == nullptr) {
      auto* base = static_cast<std::uint8_t*>(screen->pixels) + box_.Y * screen->pitch + box_.X * 4;
      scaler_.Scale(source, logical_->pitch, reinterpret_cast<std::uint32_t*>(base), screen->pitch, out);
    } else {
      scaler_.Scale(source, logical_->pitch, static_cast<std::uint32_t*>(scaled_->pixels), scaled_->pitch, out);
      SDL_Rect from{out.X, out.Y, out.W, out.H};
      SDL_Rect to{out.X + box_.X, out.Y + box_.Y, out.W, out.H};
      SDL_BlitSurface(scaled_, &from, screen, &to);
    }
    return out.Offset(box_.X, box_.Y);
  }

  void FillBars(SDL_Surface* screen) {
    const Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
    const SDL_Rect bars[4] = {{0, 0, out_w_, box_.Y},
                              {0, box_.Y + box_.H, out_w_, out_h_ - box_.Y - box_.H},
                              {0, box_.Y, box_.X, box_.H},
                              {box_.X + box_.W, box_.Y, out_w_ - box_.X - box_.W, box_.H}};
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(screen, &bar, black);
  }

  SDL_Window* window_;
  SDL_Surface* screen_ = nullptr;
  int out_w_ = 0, out_h_ = 0;
  Rect box_;
  bool direct_ = true;
  SDL_Surface* logical_ = nullptr;  // the composed picture, only while scaling
  SDL_Surface* scaled_ = nullptr;   // only for screens that are not XRGB8888
  SharpScaler scaler_;
};

}  // namespace

std::unique_ptr<Presenter> MakeFramebufferPresenter(SDL_Window* window) {
  return std::make_unique<FramebufferPresenter>(window);
}

}  // namespace app::display
