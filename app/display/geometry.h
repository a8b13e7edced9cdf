// Rectangles and points of the display layer, in pixels (x to the right,
// y downwards). The same types as the widget layer's, so a rectangle passes
// between the panel, the drawing area and the presenters unchanged.
#pragma once

#include <algorithm>

#include "app/widgets/geometry.h"

namespace app::display {

using Rect = widgets::Rect;
using Point = widgets::Point;

// The smallest rectangle holding both; an empty one adds nothing.
inline Rect Union(Rect a, Rect b) {
  if (a.Empty()) return b.Empty() ? Rect{} : b;
  if (b.Empty()) return a;
  const int left = std::min(a.X, b.X);
  const int top = std::min(a.Y, b.Y);
  return {left, top, std::max(a.Right(), b.Right()) - left, std::max(a.Bottom(), b.Bottom()) - top};
}

// The common part; {0, 0, 0, 0} when they do not meet.
inline Rect Intersect(Rect a, Rect b) {
  const Rect common = a.Intersect(b);
  return common.Empty() ? Rect{} : common;
}

// The picture every presenter shows, in logical pixels: the panel on the
// left, the drawing area beside it.
inline constexpr int kLogicalWidth = 800, kLogicalHeight = 600;
inline constexpr int kAreaLeft = 286;
inline constexpr Rect kWholePicture{0, 0, kLogicalWidth, kLogicalHeight};
inline constexpr Rect kPanelPart{0, 0, kAreaLeft, kLogicalHeight};
inline constexpr Rect kAreaPart{kAreaLeft, 0, kLogicalWidth - kAreaLeft, kLogicalHeight};

}  // namespace app::display
