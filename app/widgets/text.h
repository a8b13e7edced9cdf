// Fonts and pre-rendered text for the controls. Text is rendered once, when a
// control is created, into a coverage mask; drawing a caption later is a
// plain masked fill, so a repaint never touches the font engine. On the
// desktop and Windows the font engine renders it (font_freetype.cpp); the web
// build has it drawn at build time by the same engine and looks it up
// (font_web.cpp), since FreeType's first run was a fifth of the page's way to
// its first picture.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace app::widgets {

struct FontSpec {
  // Embedded font file below assets/, e.g. "fonts/MSSansSerif-Wine.ttf".
  std::string_view File;
  // For a bitmap font: the index of its strike. For an outline font: the
  // character height in pixels (the em square).
  int Size = 0;
  bool Bitmap = false;
  bool Underline = false;
  // Outline fonts only: anti-aliased edges instead of hard one-bit pixels.
  bool Smooth = false;

  bool operator==(const FontSpec&) const = default;
};

// A rendered line of text: one coverage byte (0..255) per pixel.
struct TextImage {
  int W = 0;
  int H = 0;
  std::vector<std::uint8_t> Coverage;

  std::uint8_t At(int x, int y) const { return Coverage[static_cast<std::size_t>(y) * W + x]; }
};

// An open font. Needs TTF_Init (see FontLibrary); loads from the embedded files.
class Font {
 public:
  explicit Font(const FontSpec& spec);
  // From the font file's bytes, which must outlive the font (FreeType builds
  // only: the build-time drawing reads the files themselves).
  Font(const FontSpec& spec, std::span<const std::uint8_t> file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const FontSpec& Spec() const { return spec_; }
  // Height of a line of text in pixels (the character cell).
  int Height() const;
  // Renders one line of UTF-8 text. An empty text gives a 0-wide image of
  // the font's height.
  TextImage Render(std::string_view utf8) const;

 private:
  FontSpec spec_;
  _TTF_Font* font_ = nullptr;
};

// Keeps SDL_ttf initialised while fonts are in use (SDL_ttf counts its users).
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
};

// A stored caption as shown: "&&" becomes "&", and a single "&" (the
// mnemonic marker) is dropped.
std::string DisplayCaption(std::string_view stored);

}  // namespace app::widgets
