// SDL's renderer: the panel and the drawing area live in two streaming
// textures, only their changed parts are uploaded, and a frame is drawn and
// presented (with vsync where offered) only when something changed. Scaling
// is sharp: integer factors are drawn with nearest sampling; other factors
// enlarge by the next integer into a target texture and reduce smoothly from
// there, so one-pixel strokes stay even.
#include <cmath>

#include "app/display/letterbox.h"
#include "app/display/presenter.h"
#include "app/widgets/theme.h"

namespace app::display {

namespace {

// Owns the renderer and destroys it with the textures. The panel and the drawing area each have a
// streaming texture of their part's size, and a target texture is kept for scaling by factors that
// are not whole numbers.
class RendererPresenter final : public Presenter {
 public:
  // When a texture cannot be made it stays null, and Present then returns false until Reset makes
  // it again.
  explicit RendererPresenter(SDL_Renderer* renderer) : renderer_(renderer) { MakeTextures(); }
  ~RendererPresenter() override {
    ReleaseTextures();
    SDL_DestroyRenderer(renderer_);
  }

  // The target is not made here; MakeTarget makes it again on the first frame that needs it.
  void Reset() override {
    ReleaseTextures();
    MakeTextures();
  }

  bool Present(const Picture& picture, std::span<const Rect> logical, bool whole) override {
    if (panel_ == nullptr || area_ == nullptr) return false;
    if (whole) logical = std::span<const Rect>(&kWholePicture, 1);
    bool changed = false;
    for (const Rect& r : logical) {
      changed |= Upload(panel_, picture.Panel, kPanelPart, r);
      // A null area uploads nothing, but a wanted rect that touches the area still counts as a
      // change, so the button face is drawn over it.
      if (picture.Area != nullptr) changed |= Upload(area_, picture.Area, kAreaPart, r);
      else changed |= !Intersect(kAreaPart, r).Empty();
    }
    // Without any upload, the frame on screen stays as it is: nothing is cleared or presented.
    if (!changed) return true;

    int out_w = 0, out_h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &out_w, &out_h) != 0) return false;
    const Rect box = Letterbox(kLogicalWidth, kLogicalHeight, out_w, out_h);
    // The window itself is drawn to, not the target, and it is cleared to black so the letterbox
    // bars are black.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // For a box of 1600 x 1200 the factor is 2 and both sides match, so nearest sampling is used.
    // For 1440 x 1080 the factor is 1 and the widths differ, so the target is made at twice the
    // size (1600 x 1200) and reduced from there.
    const int factor = box.W / kLogicalWidth;
    if (box.W == factor * kLogicalWidth && box.H == factor * kLogicalHeight) {
      DrawPicture(picture, box, SDL_ScaleModeNearest);
    } else if (box.W < kLogicalWidth || !MakeTarget(factor + 1)) {
      DrawPicture(picture, box, SDL_ScaleModeLinear);
    } else {
      SDL_SetRenderTarget(renderer_, target_);
      DrawPicture(picture, {0, 0, kLogicalWidth * target_factor_, kLogicalHeight * target_factor_},
                  SDL_ScaleModeNearest);
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
      const SDL_Rect to{box.X, box.Y, box.W, box.H};
      SDL_RenderCopy(renderer_, target_, nullptr, &to);
    }
    SDL_RenderPresent(renderer_);
    return true;
  }

 private:
  // Returns whether anything was uploaded. The rect is taken relative to the part, and the source
  // is read at that offset with 4 bytes per pixel.
  static bool Upload(SDL_Texture* texture, SDL_Surface* source, Rect part, Rect wanted) {
    const Rect r = Intersect(part, wanted);
    if (r.Empty() || source == nullptr) return false;
    const SDL_Rect local{r.X - part.X, r.Y - part.Y, r.W, r.H};
    const auto* pixels = static_cast<const std::uint8_t*>(source->pixels) + local.y * source->pitch + local.x * 4;
    SDL_UpdateTexture(texture, &local, pixels, source->pitch);
    return true;
  }

  // The whole picture into `to` (current target) with the given sampling.
  void DrawPicture(const Picture& picture, Rect to, SDL_ScaleMode mode) {
    // The scale is taken from the width alone. Each part gets the full height of `to`, and its
    // left and right edges are rounded from its logical x scaled.
    const double scale = static_cast<double>(to.W) / kLogicalWidth;
    auto place = [&](Rect part) {
      const int left = to.X + static_cast<int>(std::lround(part.X * scale));
      const int right = to.X + static_cast<int>(std::lround(part.Right() * scale));
      return SDL_Rect{left, to.Y, right - left, to.H};
    };
    const SDL_Rect panel = place(kPanelPart), area = place(kAreaPart);
    SDL_SetTextureScaleMode(panel_, mode);
    SDL_SetTextureScaleMode(area_, mode);
    SDL_RenderCopy(renderer_, panel_, nullptr, &panel);
    if (picture.Area != nullptr) {
      SDL_RenderCopy(renderer_, area_, nullptr, &area);
    } else {
      const auto face = widgets::theme::kBtnFace;
      SDL_SetRenderDrawColor(renderer_, face.R, face.G, face.B, 255);
      SDL_RenderFillRect(renderer_, &area);
    }
  }

  // An existing target of the same factor is kept. When creation fails, the factor is reset to 0
  // and false is returned.
  bool MakeTarget(int factor) {
    if (target_ != nullptr && target_factor_ == factor) return true;
    if (target_ != nullptr) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, kLogicalWidth * factor,
                                kLogicalHeight * factor);
    target_factor_ = target_ != nullptr ? factor : 0;
    return target_ != nullptr;
  }

  void MakeTextures() {
    panel_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kPanelPart.W, kPanelPart.H);
    area_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kAreaPart.W, kAreaPart.H);
  }

  void ReleaseTextures() {
    for (SDL_Texture** t : {&panel_, &area_, &target_}) {
      if (*t != nullptr) SDL_DestroyTexture(*t);
      *t = nullptr;
    }
    target_factor_ = 0;
  }

  SDL_Renderer* renderer_;
  SDL_Texture* panel_ = nullptr;
  SDL_Texture* area_ = nullptr;
  SDL_Texture* target_ = nullptr;
  int target_factor_ = 0;
};

}  // namespace

// Each later attempt asks for less: first without target textures, then a software renderer.
std::unique_ptr<Presenter> MakeRendererPresenter(SDL_Window* window) {
  // Presentation waits for the vertical blank where the renderer offers it.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) return nullptr;
  return std::make_unique<RendererPresenter>(renderer);
}

}  // namespace app::display
