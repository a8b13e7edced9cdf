/*
 * Checks FrameDiff, which is given a frame's draws through Record and, at EndFrame, returns the
 * rects of its area that may differ from the previous frame. The helpers Frame and After drive one
 * frame at a time and sort the result, so tests compare rects as a set. Table cases pin exact
 * rects for moves, swaps, additions, removals and clipping. Other tests cover the whole-area
 * answer when there is nothing to compare with, and the bound on how many rects come back. A small
 * compositor then checks, against real pixels, that every changed pixel lies in a reported rect.
 */
#include "app/display/frame_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include "tests/unit/rect_print.h"

namespace app::display {
namespace {

const int kBackdrop = 0, kHead = 0, kArm = 0;  // stand-ins for pictures: only their addresses count
// The backdrop covers the whole 514 by 600 area that After uses and stands first in every list, so
// it matches itself and never shows in an expected result.
const DrawRecord kBackdropDraw{&kBackdrop, 0, 0, 514, 600};

// The rects are a set: their order says nothing.
std::vector<Rect> Sorted(std::vector<Rect> rects) {
  // Ordering on X, then Y, W and H is total, so two equal sets of rects sort to equal vectors.
  std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) {
    return std::tie(a.X, a.Y, a.W, a.H) < std::tie(b.X, b.Y, b.W, b.H);
  });
  return rects;
}

// Records every draw in order, then ends the frame; the diff keeps this frame as the one the next
// EndFrame compares against.
std::vector<Rect> Frame(FrameDiff& diff, const std::vector<DrawRecord>& draws) {
  for (const DrawRecord& d : draws) diff.Record(d);
  const auto rects = diff.EndFrame();
  return Sorted({rects.begin(), rects.end()});
}

// A diff that has seen one frame of these draws already.
FrameDiff After(const std::vector<DrawRecord>& draws) {
  // A fresh diff's first frame reports the whole area, so that result is dropped; only the draws
  // it now remembers matter to the caller.
  FrameDiff diff(514, 600);
  Frame(diff, draws);
  return diff;
}

const std::vector<Rect> kWhole{{0, 0, 514, 600}};

TEST(FrameDiff, ReportsWhatDiffersFromThePreviousFrame) {
  const DrawRecord head{&kHead, 100, 200, 40, 50};
  const DrawRecord arm{&kArm, 300, 100, 30, 20};
  struct Case {
    const char* what;
    std::vector<DrawRecord> before, now;
    std::vector<Rect> expected;
  };
  // In the small move the old place, x 100 to 140 and y 200 to 250, and the new one, x 104 to 144
  // and y 197 to 247, join into one rect x 100 to 144, y 197 to 250, which is {100, 197, 44, 53};
  // the far move keeps two. Clipping cuts (-10, 580, 40, 50) to {0, 580, 30, 20} and (510, -5, 30,
  // 20) to {510, 0, 4, 15}. A draw at x 514 starts on the right edge and so touches nothing.
  const Case cases[] = {
      {"the same draws", {kBackdropDraw, head, arm}, {kBackdropDraw, head, arm}, {}},
      {"the head moved a little: one rect over both places",
       {kBackdropDraw, head, arm},
       {kBackdropDraw, {&kHead, 104, 197, 40, 50}, arm},
       {{100, 197, 44, 53}}},
      {"the head moved far: both places",
       {kBackdropDraw, head},
       {kBackdropDraw, {&kHead, 400, 500, 40, 50}},
       {{100, 200, 40, 50}, {400, 500, 40, 50}}},
      {"another picture in the same place",
       {kBackdropDraw, head},
       {kBackdropDraw, {&kArm, 100, 200, 40, 50}},
       {{100, 200, 40, 50}}},
      {"an extra draw", {kBackdropDraw, head}, {kBackdropDraw, head, arm}, {{300, 100, 30, 20}}},
      {"a draw left out", {kBackdropDraw, head, arm}, {kBackdropDraw, head}, {{300, 100, 30, 20}}},
      {"clipped to the area",
       {kBackdropDraw},
       {kBackdropDraw, {&kHead, -10, 580, 40, 50}, {&kArm, 510, -5, 30, 20}},
       {{0, 580, 30, 20}, {510, 0, 4, 15}}},
      {"a draw wholly outside changes nothing",
       {kBackdropDraw},
       {kBackdropDraw, {&kHead, 514, 0, 40, 50}},
       {}},
      {"the same draws in another order",
       {kBackdropDraw, head, arm},
       {kBackdropDraw, arm, head},
       {{100, 200, 40, 50}, {300, 100, 30, 20}}},
  };
  // Each case gets its own diff, primed with before. The reordered case reports both places
  // although the same draws are made, so list order counts: it decides which picture ends on top.
  for (const Case& c : cases) {
    FrameDiff diff = After(c.before);
    EXPECT_EQ(Frame(diff, c.now), Sorted(c.expected)) << c.what;
    // A second EndFrame with the very same draws must be empty, which shows that the frame just
    // ended became the one compared against.
    EXPECT_TRUE(Frame(diff, c.now).empty()) << c.what << ", drawn once more";
  }
}

TEST(FrameDiff, TheWholeAreaWhenThereIsNothingToCompareWith) {
  FrameDiff diff(514, 600);
  EXPECT_EQ(Frame(diff, {kBackdropDraw}), kWhole) << "the first frame";
  EXPECT_TRUE(Frame(diff, {kBackdropDraw}).empty());
  // After Invalidate the next frame reports the whole area, even though its draws equal the last
  // ones.
  diff.Invalidate();
  EXPECT_EQ(Frame(diff, {kBackdropDraw}), kWhole) << "after Invalidate";
  EXPECT_TRUE(Frame(diff, {kBackdropDraw}).empty());

  // kCapacity + 1 draws is one more than the diff keeps, so it cannot compare and answers with the
  // whole area.
  std::vector<DrawRecord> many(FrameDiff::kCapacity + 1, DrawRecord{&kHead, 5, 5, 2, 2});
  EXPECT_EQ(Frame(diff, many), kWhole) << "more draws than it keeps";
  // The frame after an overflow has no complete frame to compare with, so it is whole too, even
  // with the same draws.
  EXPECT_EQ(Frame(diff, many), kWhole) << "the frame before had more draws than it keeps";
  many.pop_back();
  EXPECT_EQ(Frame(diff, many), kWhole) << "the frame before had more draws than it keeps";
  // With exactly kCapacity draws remembered, repeating them gives an empty result, so kCapacity
  // draws still fit.
  EXPECT_TRUE(Frame(diff, many).empty()) << "exactly as many as it keeps, twice";
}

// Ten 10 by 10 spots, from (0, 0) to (450, 540), each change only their picture. The result must
// stay within four rects and still cover every spot.
TEST(FrameDiff, ManyChangesMergeIntoAtMostFourRects) {
  std::vector<DrawRecord> before{kBackdropDraw}, now{kBackdropDraw};
  for (int i = 0; i < 10; ++i) {
    before.push_back({&kHead, 50 * i, 60 * i, 10, 10});
    now.push_back({&kArm, 50 * i, 60 * i, 10, 10});
  }
  FrameDiff diff = After(before);
  const std::vector<Rect> rects = Frame(diff, now);
  ASSERT_LE(rects.size(), 4u);
  for (int i = 0; i < 10; ++i) {
    bool held = false;
    for (const Rect& r : rects)
      held = held || Intersect(r, {50 * i, 60 * i, 10, 10}) == Rect{50 * i, 60 * i, 10, 10};
    EXPECT_TRUE(held) << "the change at " << 50 * i << "," << 60 * i;
  }
}

// A tiny compositor: pictures of random pixels, some with a key colour that
// is not drawn, composed in list order from a black area. Random pairs of
// frames, the second a random edit of the first: every pixel that differs
// must lie in a reported rect.
struct Picture {
  int W, H;
  bool Keyed;
  std::vector<std::uint8_t> Pixels;  // 0 is the key colour when Keyed
};

struct Compositor {
  // The area is 40 by 30, small enough to compare every pixel on each of the trials.
  static constexpr int kW = 40, kH = 30;
  std::vector<Picture> Pictures;
  explicit Compositor(std::mt19937& rng) {
    // The backdrop is unkeyed and every pixel is 7, so wherever it is drawn the whole area is set.
    Pictures.push_back({kW, kH, false, std::vector<std::uint8_t>(kW * kH, 7)});  // the backdrop
    for (int i = 0; i < 6; ++i) {
      // Six pictures, each 1 to 12 pixels a side, with values 0 to 3. The odd ones (1, 3 and 5)
      // are keyed, so their 0 pixels let what lies under them show through.
      Picture p{1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 12), i % 2 == 1, {}};
      for (int k = 0; k < p.W * p.H; ++k) p.Pixels.push_back(static_cast<std::uint8_t>(rng() % 4));
      Pictures.push_back(p);
    }
  }
  DrawRecord RandomDraw(std::mt19937& rng) const {
    // The index runs from 1 to Pictures.size() - 1, so the backdrop is never picked. The record
    // points into Pictures, which is not changed after the constructor here, so the pointer stays
    // valid.
    const Picture& p = Pictures[1 + rng() % (Pictures.size() - 1)];
    // X runs from -8 to 41 and Y from -8 to 31, so a draw can hang over any edge or lie wholly
    // outside the area.
    return {&p, static_cast<int>(rng() % (kW + 10)) - 8, static_cast<int>(rng() % (kH + 10)) - 8, p.W, p.H};
  }
  std::vector<std::uint8_t> Compose(const std::vector<DrawRecord>& draws) const {
    // The area starts at 0. An unkeyed picture's 0 pixel writes the same value, so drawing it
    // there leaves the pixel unchanged.
    std::vector<std::uint8_t> area(kW * kH, 0);
    for (const DrawRecord& d : draws) {
      // Source holds the Picture's address, as RandomDraw and the backdrop draw set it.
      const auto& p = *static_cast<const Picture*>(d.Source);
      for (int y = 0; y < p.H; ++y) {
        for (int x = 0; x < p.W; ++x) {
          const int ax = d.X + x, ay = d.Y + y;
          const std::uint8_t v = p.Pixels[static_cast<std::size_t>(y * p.W + x)];
          // Pixels off the area and keyed 0 pixels are skipped; later draws overwrite earlier
          // ones, so list order is stacking order.
          if (ax < 0 || ay < 0 || ax >= kW || ay >= kH || (p.Keyed && v == 0)) continue;
          area[static_cast<std::size_t>(ay * kW + ax)] = v;
        }
      }
    }
    return area;
  }
};

TEST(FrameDiff, EveryDifferingPixelLiesInAReportedRect) {
  // The fixed seed gives the same 3000 trials on every run.
  std::mt19937 rng(11);
  Compositor c(rng);
  for (int trial = 0; trial < 3000; ++trial) {
    std::vector<DrawRecord> before;
    // Half the trials draw the backdrop first, so some frames have black ground and others a full
    // cover.
    if (rng() % 2) before.push_back({&c.Pictures[0], 0, 0, Compositor::kW, Compositor::kH});
    const int n = static_cast<int>(rng() % 8);
    for (int i = 0; i < n; ++i) before.push_back(c.RandomDraw(rng));
    // The next frame: a few draws moved, swapped, added or left out.
    std::vector<DrawRecord> now = before;
    const int edits = static_cast<int>(rng() % 3);
    for (int e = 0; e < edits; ++e) {
      // at may equal now.size(): an insert there appends, and the other edits skip it.
      const auto at = static_cast<std::size_t>(rng() % (now.size() + 1));
      switch (rng() % 4) {
        case 0:
          now.insert(now.begin() + static_cast<std::ptrdiff_t>(at), c.RandomDraw(rng));
          break;
        case 1:
          if (at < now.size()) now.erase(now.begin() + static_cast<std::ptrdiff_t>(at));
          break;
        case 2:
          // The nudge runs from -2 to 2, so 0 leaves the draw as it was.
          if (at < now.size()) now[at].X += static_cast<int>(rng() % 5) - 2;
          break;
        default:
          if (at < now.size()) now[at] = c.RandomDraw(rng);
          break;
      }
    }
    // Each trial uses a fresh diff, whose first Frame only sets the frame to compare with.
    FrameDiff diff(Compositor::kW, Compositor::kH);
    Frame(diff, before);
    const std::vector<Rect> rects = Frame(diff, now);
    ASSERT_LE(rects.size(), static_cast<std::size_t>(FrameDiff::kMaxRects));
    // Identical record lists must give no rects, whatever the pixels.
    if (now == before) {
      ASSERT_TRUE(rects.empty()) << "trial " << trial;
    }
    const auto a = c.Compose(before), b = c.Compose(now);
    for (int y = 0; y < Compositor::kH; ++y) {
      for (int x = 0; x < Compositor::kW; ++x) {
        // Only pixels that differ are checked, so a rect may also cover unchanged pixels.
        if (a[static_cast<std::size_t>(y * Compositor::kW + x)] ==
            b[static_cast<std::size_t>(y * Compositor::kW + x)])
          continue;
        bool inside = false;
        for (const Rect& r : rects) inside = inside || r.Contains({x, y});
        ASSERT_TRUE(inside) << "trial " << trial << ": pixel " << x << "," << y
                            << " changed outside the rects";
      }
    }
    // Every rect must lie within the area, because intersecting it with the area leaves it
    // unchanged.
    for (const Rect& r : rects) ASSERT_EQ(Intersect(r, {0, 0, Compositor::kW, Compositor::kH}), r);
  }
}

}  // namespace
}  // namespace app::display
