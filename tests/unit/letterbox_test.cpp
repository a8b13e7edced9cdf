/*
 * Tests the rect helpers Union and Intersect, Letterbox, which fits an 800 by 600 picture into an
 * output of any size, and ToLogical, which maps an output pixel back to a logical one. The
 * letterbox cases fix the rounding and where odd pixels go. The ToLogical tests check round trips,
 * monotonic coverage and clamping over a set of screen sizes.
 */
#include "app/display/letterbox.h"

#include <gtest/gtest.h>

#include "tests/unit/rect_print.h"

namespace app::display {
namespace {

TEST(DisplayGeometry, UnionAndIntersect) {
  const Rect a{10, 20, 30, 40};
  const Rect b{25, 50, 100, 5};
  // Union is the bounding box: x 10 to 125 and y 20 to 60 give {10, 20, 115, 40}.
  EXPECT_EQ(Union(a, b), (Rect{10, 20, 115, 40}));
  EXPECT_EQ(Union(a, Rect{500, 500, 0, 7}), a);  // an empty one is ignored wherever it is
  EXPECT_EQ(Union(Rect{3, 3, -1, 5}, a), a);
  // Two empty rects give an empty union.
  EXPECT_TRUE(Union(Rect{1, 1, 0, 0}, Rect{5, 5, 3, 0}).Empty());
  // The overlap runs x 25 to 40 and y 50 to 55.
  EXPECT_EQ(Intersect(a, b), (Rect{25, 50, 15, 5}));
  EXPECT_EQ(Intersect(a, Rect{40, 20, 5, 5}), Rect{});  // touching edges do not meet
  EXPECT_EQ(Intersect(a, Rect{200, 300, 5, 5}), Rect{});
}

struct BoxCase {
  int out_w, out_h;
  Rect expected;
};

class LetterboxPlacement : public ::testing::TestWithParam<BoxCase> {};

TEST_P(LetterboxPlacement, LargestCentredWithAspectKept) {
  const BoxCase& c = GetParam();
  EXPECT_EQ(Letterbox(800, 600, c.out_w, c.out_h), c.expected) << c.out_w << "x" << c.out_h;
}

// For 1920 by 1200 the scale is min(2.4, 2) = 2, which gives 1600 by 1200 with (1920 - 1600) / 2 =
// 160 to the left. For 300 by 100 the height rules: 800 / 6 = 133.3 rounds to 133, and (300 - 133)
// / 2 = 83.5 puts it at 83. A zero or negative size gives an empty rect.
INSTANTIATE_TEST_SUITE_P(
    Screens, LetterboxPlacement,
    ::testing::Values(BoxCase{800, 600, {0, 0, 800, 600}}, BoxCase{1024, 768, {0, 0, 1024, 768}},
                      BoxCase{640, 480, {0, 0, 640, 480}}, BoxCase{1920, 1200, {160, 0, 1600, 1200}},
                      BoxCase{1920, 1080, {240, 0, 1440, 1080}}, BoxCase{1280, 1024, {0, 32, 1280, 960}},
                      BoxCase{1366, 768, {171, 0, 1024, 768}},
                      BoxCase{1025, 768, {0, 0, 1024, 768}},     // the odd pixel goes right
                      BoxCase{1024, 769, {0, 0, 1024, 768}},     // and bottom
                      BoxCase{1001, 1000, {0, 124, 1001, 751}},  // 750.75 rounds to 751
                      BoxCase{300, 100, {83, 0, 133, 100}},      // smaller than the picture
                      BoxCase{0, 600, {}}, BoxCase{800, -1, {}}));

// Screens of every scale up from 1 and a few odd ones.
const int kOutputs[][2] = {{800, 600},   {1024, 768},  {1280, 1024}, {1366, 768},  {1440, 900},
                           {1600, 1200}, {1920, 1080}, {2560, 1440}, {3840, 2160}, {1003, 751}};

TEST(ToLogical, TheCentreOfEveryLogicalPixelComesBackToIt) {
  for (const auto& out : kOutputs) {
    const Rect box = Letterbox(800, 600, out[0], out[1]);
    for (int x = 0; x < 800; ++x) {
      // The output pixel holding the centre of logical pixel (x, x % 600).
      const int y = x % 600;
      // Logical pixel x has its centre at (x + 0.5) * W / 800 from the box's left. Computing it as
      // (2x + 1) * W / 1600 in 64 bits keeps the division exact in integers, and flooring picks
      // the output pixel holding that centre.
      const int ox = box.X + static_cast<int>((2LL * x + 1) * box.W / 1600);
      const int oy = box.Y + static_cast<int>((2LL * y + 1) * box.H / 1200);
      const Point p = ToLogical(box, 800, 600, ox, oy);
      ASSERT_EQ(p.X, x) << out[0] << "x" << out[1];
      ASSERT_EQ(p.Y, y) << out[0] << "x" << out[1];
    }
  }
}

TEST(ToLogical, OutputPixelsMapInOrderOntoEveryLogicalPixel) {
  for (const auto& out : kOutputs) {
    const Rect box = Letterbox(800, 600, out[0], out[1]);
    int previous = 0;
    // Walks every output column inside the box along its top row.
    for (int ox = box.X; ox < box.Right(); ++ox) {
      const int x = ToLogical(box, 800, 600, ox, box.Y).X;
      // Steps of 0 or 1: monotonic and no logical column is skipped.
      ASSERT_TRUE(x == previous || x == previous + 1) << out[0] << " at " << ox;
      previous = x;
    }
    EXPECT_EQ(ToLogical(box, 800, 600, box.X, box.Y).X, 0);
    // The last column inside the box must map to the last logical column, so none is lost at the
    // right.
    EXPECT_EQ(previous, 799) << out[0] << "x" << out[1];
  }
}

TEST(ToLogical, ClampsPositionsInTheBarsUnlessAskedNotTo) {
  const Rect box = Letterbox(800, 600, 1920, 1080);  // bars 240 wide left and right
  EXPECT_EQ(ToLogical(box, 800, 600, 0, 0).X, 0);
  EXPECT_EQ(ToLogical(box, 800, 600, 1919, 1079).X, 799);
  EXPECT_EQ(ToLogical(box, 800, 600, 1919, 1079).Y, 599);
  EXPECT_EQ(ToLogical(box, 800, 600, -50, 2000).Y, 599);
  EXPECT_EQ(ToLogical(box, 800, 600, 0, 0, false).X, -134);  // floor(-239.5 / 1.8)
  EXPECT_EQ(ToLogical(box, 800, 600, 239, 0, false).X, -1);
  // An unclamped value is the floor of the output pixel's centre, less box.X, divided by the
  // scale: (1680.5 - 240) / 1.8 = 800.3 gives 800, one past the picture.
  EXPECT_EQ(ToLogical(box, 800, 600, 1680, 0, false).X, 800);
}

}  // namespace
}  // namespace app::display
