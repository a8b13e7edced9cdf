// Plain geometry and colour types shared by the widget layer: rectangles in
// pixels (x to the right, y downwards) and 24-bit colours.
#pragma once

#include <algorithm>
#include <cstdint>

namespace app::widgets {

struct Point {
  int X = 0;
  int Y = 0;
};

struct Rect {
  int X = 0;
  int Y = 0;
  int W = 0;
  int H = 0;

  int Right() const { return X + W; }    // first column outside
  int Bottom() const { return Y + H; }   // first row outside
  bool Empty() const { return W <= 0 || H <= 0; }
  bool Contains(Point p) const { return p.X >= X && p.X < Right() && p.Y >= Y && p.Y < Bottom(); }
  Rect Offset(int dx, int dy) const { return {X + dx, Y + dy, W, H}; }
  Rect Inset(int d) const { return {X + d, Y + d, W - 2 * d, H - 2 * d}; }
  Rect Intersect(const Rect& o) const {
    const int left = std::max(X, o.X);
    const int top = std::max(Y, o.Y);
    const int right = std::min(Right(), o.Right());
    const int bottom = std::min(Bottom(), o.Bottom());
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
  }
  bool operator==(const Rect&) const = default;
};

struct Color {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  bool operator==(const Color&) const = default;
};

}  // namespace app::widgets
