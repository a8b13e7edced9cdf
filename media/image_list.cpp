#include "media/image_list.h"

#include <cstring>
#include <utility>

#include "media/embedded.h"
#include "media/errors.h"
#include "media/sdl_surface.h"

namespace media {

TPictureCollectionItem::TPictureCollectionItem(std::string name, Dib picture, bool transparent,
                                               Color transparent_color)
    : name_(std::move(name)), owned_(std::move(picture)), width_(owned_.Width), transparent_(transparent),
      transparent_color_(transparent_color) {}

TPictureCollectionItem::TPictureCollectionItem(std::string name, std::span<const std::uint8_t> bmp_file,
                                               bool transparent, Color transparent_color)
    : name_(std::move(name)), bmp_file_(bmp_file), width_(ViewBmpFile(bmp_file).Width), transparent_(transparent),
      transparent_color_(transparent_color) {}

Dib TPictureCollectionItem::Picture() const { return bmp_file_.empty() ? owned_ : ReadBmpFile(bmp_file_); }

TPictureCollectionItem::~TPictureCollectionItem() { Release(); }

void TPictureCollectionItem::Release() {
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  due_ = false;
}

void TPictureCollectionItem::BuildWhenDrawn() {
  Release();
  due_ = true;
}

SDL_Surface* SurfaceFromDib(const DibView& picture) {
  static_assert(kSurfaceFormat == SDL_PIXELFORMAT_RGB888, "the 24-bit path packs XRGB8888 words");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.Width, picture.Height, 32, kSurfaceFormat);
  if (surface == nullptr) return nullptr;
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);

  // One pass through the colour table here spares every draw a conversion.
  const SDL_PixelFormat* format = surface->format;
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  Uint32 mapped[256] = {};
  if (picture.BitCount == 8)
    for (std::size_t i = 0; i < picture.Palette.size() && i < 256; ++i)
      mapped[i] = SDL_MapRGB(format, picture.Palette[i].R, picture.Palette[i].G, picture.Palette[i].B);
  for (int y = 0; y < picture.Height; ++y) {
    auto* out = reinterpret_cast<Uint32*>(pixels + static_cast<std::size_t>(y) * surface->pitch);
    if (picture.BitCount == 8) {
      const std::uint8_t* in = picture.Row(y);
      for (int x = 0; x < picture.Width; ++x) out[x] = mapped[in[x]];
    } else if (picture.BitCount == 24) {
      // The backdrops: blue, green, red bytes straight into XRGB words.
      const std::uint8_t* in = picture.Row(y);
      for (int x = 0; x < picture.Width; ++x, in += 3)
        out[x] = (Uint32{in[2]} << 16) | (Uint32{in[1]} << 8) | in[0];
    } else {
      for (int x = 0; x < picture.Width; ++x) {
        const Rgb c = picture.Pixel(x, y);
        out[x] = SDL_MapRGB(format, c.R, c.G, c.B);
      }
    }
  }
  return surface;
}

namespace {

// A keyed surface is run-length encoded at its first blit, and SDL then
// frees its unencoded pixels (the runs of a keyed picture take about a third
// of them). Blitting once here, into a one-pixel sink, encodes each picture
// as it is built, so the unencoded pixels of all of them are never held at
// once. The first draw onto the back surface maps the blit afresh; that
// re-encodes one picture at a time, as the first draw always did.
void EncodeRuns(SDL_Surface* surface) {
  static SDL_Surface* const sink = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, kSurfaceFormat);
  if (sink != nullptr) SDL_BlitSurface(surface, nullptr, sink, nullptr);
}

}  // namespace

void TPictureCollectionItem::Build() {
  Make();
  if (transparent_) EncodeRuns(surface_);
}

void TPictureCollectionItem::Make() {
  Release();
  // SDL has no video memory of its own to try first; a software surface is
  // the system-memory surface, and the texture upload happens once per frame
  // for the whole back surface.
  // Straight from the stored rows, which are always there to build from
  // again after a loss.
  SDL_Surface* surface = bmp_file_.empty() ? SurfaceFromDib(owned_) : SurfaceFromDib(ViewBmpFile(bmp_file_));
  if (surface == nullptr) throw Error(Format(kCannotBeMade, std::string("Surface")));
  const SDL_PixelFormat* format = surface->format;

  // The key is attached to every item; only transparent items blit with it.
  const Uint32 key = SDL_MapRGB(format, Red(transparent_color_), Green(transparent_color_), Blue(transparent_color_));
  SDL_SetColorKey(surface, transparent_ ? SDL_TRUE : SDL_FALSE, key);
  if (transparent_) SDL_SetSurfaceRLE(surface, 1);
  surface_ = surface;
}

void TPictureCollectionItem::Draw(Surface& dest, int x, int y, int pattern_index) {
  auto& target = static_cast<SdlSurface&>(dest);
  if (pattern_index != 0 || !target) return;
  // Built here, the blit just below encodes the runs of a keyed picture
  // while its unencoded pixels are the only ones held.
  if (surface_ == nullptr && std::exchange(due_, false)) Make();
  if (surface_ == nullptr) return;
  SDL_Rect where{x, y, 0, 0};
  // Clipping happens inside the blit; a failed blit leaves the item out of the
  // frame, which is all the caller could do about it.
  SDL_BlitSurface(surface_, nullptr, target.Get(), &where);
  if (DrawObserver* observer = target.Observer()) observer->Drawn(surface_, x, y, surface_->w, surface_->h);
}

TDXImageList::TDXImageList(const ImageListCatalogue& catalogue) : list_name_(catalogue.ListName) {
  for (int i = 0; i < static_cast<int>(catalogue.Items.size()); ++i) {
    const PictureEntry& entry = catalogue.Items[static_cast<std::size_t>(i)];
    items_.push_back(std::make_unique<TPictureCollectionItem>(
        std::string(entry.Name), Embedded(PicturePath(catalogue, i)), entry.Transparent, entry.TransparentColor));
  }
}

TPictureCollectionItem& TDXImageList::Items(int index) {
  CheckListIndex(index, Count());
  return *items_[static_cast<std::size_t>(index)];
}

void TDXImageList::BuildSurfaces() {
  for (auto& item : items_) item->Build();
}

void TDXImageList::BuildSurfacesWhenDrawn() {
  for (auto& item : items_) item->BuildWhenDrawn();
}

void TDXImageList::ReleaseSurfaces() {
  for (auto& item : items_) item->Release();
}

}  // namespace media
