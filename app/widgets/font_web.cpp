// The controls' fonts in the browser: the captions were drawn at build time
// (prebuilt_text.h), so no font engine runs on the page's way to its first
// picture, and no font file is fetched.
#include <string>

#include "app/widgets/prebuilt_text.h"
#include "app/widgets/text.h"
#include "media/errors.h"

namespace app::widgets {

namespace {

// A text the build did not draw is a fault of the build, not of the page.
[[noreturn]] void NotDrawn(const FontSpec& spec, std::string_view text) {
  throw media::Error(std::string(spec.File) + ": the text \"" + std::string(text) + "\" was not drawn at build time");
}

}  // namespace

FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

Font::Font(const FontSpec& spec) : spec_(spec) {}
Font::~Font() = default;

int Font::Height() const {
  for (const PrebuiltText& text : PrebuiltTexts())
    if (text.Font == spec_) return text.FontHeight;
  NotDrawn(spec_, "");
}

TextImage Font::Render(std::string_view utf8) const {
  if (utf8.empty()) return {0, Height(), {}};
  for (const PrebuiltText& text : PrebuiltTexts()) {
    if (text.Font == spec_ && text.Text == utf8) {
      return {text.W, text.H, {text.Coverage.begin(), text.Coverage.end()}};
    }
  }
  NotDrawn(spec_, utf8);
}

}  // namespace app::widgets
