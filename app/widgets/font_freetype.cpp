// The controls' fonts on FreeType, through SDL_ttf: the desktop and Windows
// builds draw their captions as they create the controls; the web build's
// tools/captions draws them the same way at build time.
#include "app/widgets/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <span>
#include <string>

#include "media/embedded.h"
#include "media/errors.h"

namespace app::widgets {

namespace {

[[noreturn]] void FontFailure(std::string_view what) {
  throw media::Error(std::string(what) + ": " + TTF_GetError());
}

}  // namespace

FontLibrary::FontLibrary() {
  if (TTF_Init() != 0) FontFailure("TTF_Init");
}

FontLibrary::~FontLibrary() { TTF_Quit(); }

Font::Font(const FontSpec& spec) : Font(spec, media::Embedded(spec.File)) {}

Font::Font(const FontSpec& spec, std::span<const std::uint8_t> bytes) : spec_(spec) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) FontFailure(spec.File);
  // For a font without outlines SDL_ttf takes the size as the strike index.
  font_ = TTF_OpenFontRW(rw, 1, spec.Size);
  if (font_ == nullptr) FontFailure(spec.File);
  TTF_SetFontStyle(font_, spec.Underline ? TTF_STYLE_UNDERLINE : TTF_STYLE_NORMAL);
}

Font::~Font() {
  if (font_ != nullptr) TTF_CloseFont(font_);
}

int Font::Height() const { return TTF_FontHeight(font_); }

TextImage Font::Render(std::string_view utf8) const {
  TextImage image;
  image.H = Height();
  if (utf8.empty()) return image;
  const std::string text(utf8);
  const SDL_Color white{255, 255, 255, 255};
  const bool smooth = spec_.Smooth && !spec_.Bitmap;
  SDL_Surface* rendered =
      smooth ? TTF_RenderUTF8_Blended(font_, text.c_str(), white) : TTF_RenderUTF8_Solid(font_, text.c_str(), white);
  if (rendered == nullptr) FontFailure(text);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (rgba == nullptr) FontFailure(text);
  image.W = rgba->w;
  image.H = rgba->h;
  image.Coverage.resize(static_cast<std::size_t>(image.W) * image.H);
  // Solid text converts with its colour key as alpha 0; blended text carries
  // its coverage in alpha.
  for (int y = 0; y < image.H; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
    for (int x = 0; x < image.W; ++x) image.Coverage[static_cast<std::size_t>(y) * image.W + x] = row[x] >> 24;
  }
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace app::widgets
