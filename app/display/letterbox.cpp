#include "app/display/letterbox.h"

#include <algorithm>
#include <cstdint>

namespace app::display {
namespace {

// a * b / c rounded to nearest, for non-negative a, b and positive c.
int MulDivRound(int a, int b, int c) {
  return static_cast<int>((std::int64_t{a} * b * 2 + c) / (std::int64_t{c} * 2));
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The logical coordinate of output coordinate out, one axis.
int ToLogicalAxis(int box_pos, int box_size, int logical, int out, bool clamp) {
  if (box_size <= 0 || logical <= 0) return 0;
  // The output pixel's centre is out + 1/2; in whole numbers, twice over.
  const std::int64_t twice = 2 * (std::int64_t{out} - box_pos) + 1;
  const auto v = static_cast<int>(FloorDiv(twice * logical, 2 * std::int64_t{box_size}));
  return clamp ? std::clamp(v, 0, logical - 1) : v;
}

}  // namespace

Rect Letterbox(int logical_w, int logical_h, int out_w, int out_h) {
  if (logical_w <= 0 || logical_h <= 0 || out_w <= 0 || out_h <= 0) return {};
  int w = out_w;
  int h = out_h;
  // Compare the aspects by cross-multiplying: the narrower side limits.
  if (std::int64_t{out_w} * logical_h <= std::int64_t{out_h} * logical_w) {
    h = std::min(out_h, MulDivRound(out_w, logical_h, logical_w));
  } else {
    w = std::min(out_w, MulDivRound(out_h, logical_w, logical_h));
  }
  return {(out_w - w) / 2, (out_h - h) / 2, w, h};
}

Point ToLogical(Rect box, int logical_w, int logical_h, int out_x, int out_y, bool clamp) {
  return {ToLogicalAxis(box.X, box.W, logical_w, out_x, clamp),
          ToLogicalAxis(box.Y, box.H, logical_h, out_y, clamp)};
}

}  // namespace app::display
