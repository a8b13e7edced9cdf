// What changed since the last presented frame, without comparing pixels: the
// drawing area records each tick's draws and FrameDiff compares the list with
// the previous tick's. The presenters update only the rectangles it reports.
#pragma once

#include <array>
#include <span>

#include "app/display/geometry.h"

namespace app::display {

// One draw of a picture: W, H are the source picture's size; the draw is at
// (X, Y), unclipped. Source names the picture; pictures never change.
struct DrawRecord {
  const void* Source = nullptr;
  int X = 0, Y = 0, W = 0, H = 0;
  friend bool operator==(const DrawRecord&, const DrawRecord&) = default;
};

// The rule: align this frame's draws with the previous frame's by index; the
// changed region is the union of the (clipped) bounds of old[i] and new[i]
// wherever they differ, plus every draw past the shorter list's end. A pixel
// outside it is covered by the same draws in the same order in both frames,
// so it is equal, provided each frame's pixels follow from its own draws (the
// scene's first draw is a full opaque backdrop). No allocation at all.
class FrameDiff {
 public:
  static constexpr int kCapacity = 64;  // draws per frame; more counts as "everything changed"
  static constexpr int kMaxRects = 4;   // rects reported per frame at most

  explicit FrameDiff(int area_w, int area_h);

  // One draw of the frame being drawn, in draw order.
  void Record(const DrawRecord& draw);

  // Ends the frame: the rectangles (clipped to the area, at most kMaxRects,
  // possibly overlapping) whose pixels may differ from the previous frame.
  // Empty: the frame equals the previous one. The frame then becomes the
  // previous one. The span stays valid until the next EndFrame.
  std::span<const Rect> EndFrame();

  // The next EndFrame reports the whole area (after a restore, an expose, a
  // start).
  void Invalidate();

 private:
  struct Frame {
    std::array<DrawRecord, kCapacity> Draws;
    int Count = 0;
    bool Overflow = false;  // more draws than kCapacity came
  };

  // Adds the draw's clipped bounds to the changed region.
  void Add(const DrawRecord& draw);
  void Add(Rect r);

  Rect area_;
  std::array<Frame, 2> frames_;
  int current_ = 0;      // the frame being recorded; the other is the previous one
  bool invalid_ = true;  // nothing previous to compare with yet
  std::array<Rect, kMaxRects> rects_;
  int rect_count_ = 0;
};

}  // namespace app::display
