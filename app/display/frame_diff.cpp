#include "app/display/frame_diff.h"

#include <algorithm>
#include <cstdint>

namespace app::display {
namespace {

std::int64_t Area(Rect r) { return std::int64_t{r.W} * r.H; }

}  // namespace

FrameDiff::FrameDiff(int area_w, int area_h) : area_{0, 0, std::max(area_w, 0), std::max(area_h, 0)} {}

void FrameDiff::Record(const DrawRecord& draw) {
  Frame& frame = frames_[static_cast<std::size_t>(current_)];
  if (frame.Count == kCapacity) {
    frame.Overflow = true;
    return;
  }
  frame.Draws[static_cast<std::size_t>(frame.Count++)] = draw;
}

void FrameDiff::Invalidate() { invalid_ = true; }

void FrameDiff::Add(const DrawRecord& draw) { Add(Intersect({draw.X, draw.Y, draw.W, draw.H}, area_)); }

void FrameDiff::Add(Rect r) {
  if (r.Empty()) return;
  // Merge with the rect whose union grows least when r meets one, or when
  // there is no room for another; a merged rect may then meet others too.
  while (true) {
    int best = -1;
    std::int64_t best_growth = 0;
    bool overlaps = false;
    for (int i = 0; i < rect_count_; ++i) {
      const Rect& kept = rects_[static_cast<std::size_t>(i)];
      const bool meets = !Intersect(kept, r).Empty();
      const std::int64_t growth = Area(Union(kept, r)) - Area(kept);
      // An overlapping rect is preferred over any that does not meet r.
      if (best < 0 || (meets && !overlaps) || (meets == overlaps && growth < best_growth)) {
        best = i;
        best_growth = growth;
        overlaps = meets;
      }
    }
    if (best < 0 || (!overlaps && rect_count_ < kMaxRects)) {
      rects_[static_cast<std::size_t>(rect_count_++)] = r;
      return;
    }
    // Take the chosen rect out and go round again with the union.
    r = Union(rects_[static_cast<std::size_t>(best)], r);
    rects_[static_cast<std::size_t>(best)] = rects_[static_cast<std::size_t>(--rect_count_)];
  }
}

std::span<const Rect> FrameDiff::EndFrame() {
  Frame& now = frames_[static_cast<std::size_t>(current_)];
  const Frame& before = frames_[static_cast<std::size_t>(1 - current_)];
  rect_count_ = 0;
  if (invalid_ || now.Overflow || before.Overflow) {
    Add(area_);
  } else {
    const int common = std::min(now.Count, before.Count);
    for (int i = 0; i < common; ++i) {
      const DrawRecord& a = before.Draws[static_cast<std::size_t>(i)];
      const DrawRecord& b = now.Draws[static_cast<std::size_t>(i)];
      if (a == b) continue;
      Add(a);
      Add(b);
    }
    for (int i = common; i < before.Count; ++i) Add(before.Draws[static_cast<std::size_t>(i)]);
    for (int i = common; i < now.Count; ++i) Add(now.Draws[static_cast<std::size_t>(i)]);
  }
  invalid_ = false;
  // This frame becomes the previous one; the next starts empty.
  current_ = 1 - current_;
  frames_[static_cast<std::size_t>(current_)].Count = 0;
  frames_[static_cast<std::size_t>(current_)].Overflow = false;
  return {rects_.data(), static_cast<std::size_t>(rect_count_)};
}

}  // namespace app::display
