// The classic Windows 98 "Windows Standard" colours the controls are drawn in.
#pragma once

#include "app/widgets/geometry.h"

namespace app::widgets::theme {

inline constexpr Color kBtnFace{192, 192, 192};
inline constexpr Color kBtnHighlight{255, 255, 255};
inline constexpr Color kBtnLight{192, 192, 192};
inline constexpr Color kBtnShadow{128, 128, 128};
inline constexpr Color kBtnDarkShadow{0, 0, 0};
inline constexpr Color kBtnText{0, 0, 0};
inline constexpr Color kGrayText{128, 128, 128};
inline constexpr Color kWindow{255, 255, 255};
inline constexpr Color kWindowText{0, 0, 0};

// The named colours the stored layout uses.
inline constexpr Color kNavy{0, 0, 128};
inline constexpr Color kGreen{0, 128, 0};
inline constexpr Color kRed{255, 0, 0};

}  // namespace app::widgets::theme
