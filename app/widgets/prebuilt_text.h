// The web build's captions, drawn at build time by tools/captions with the
// FreeType fonts the other builds draw with at run time; font_web.cpp hands
// them out as the fonts would have rendered them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "app/widgets/text.h"

namespace app::widgets {

struct PrebuiltText {
  FontSpec Font;
  int FontHeight = 0;  // the font's line height, for an empty text
  std::string_view Text;
  int W = 0;
  int H = 0;
  std::span<const std::uint8_t> Coverage;  // W * H bytes, row by row
};

// Every caption drawn ahead (the generated table).
std::span<const PrebuiltText> PrebuiltTexts();

}  // namespace app::widgets
