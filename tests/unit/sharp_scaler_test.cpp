#include "app/display/sharp_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "tests/unit/rect_print.h"

namespace app::display {
namespace {

// A picture with a row pitch wider than its pixels, as surfaces have.
struct Picture {
  int W, H, Stride;
  std::vector<std::uint32_t> Pixels;
  Picture(int w, int h, std::uint32_t fill = 0)
      : W(w), H(h), Stride(w + 3), Pixels(static_cast<std::size_t>(Stride * h), fill) {}
  std::uint32_t& At(int x, int y) { return Pixels[static_cast<std::size_t>(y * Stride + x)]; }
  int Pitch() const { return Stride * 4; }
};

Picture Random(int w, int h, unsigned seed) {
  Picture p(w, h);
  std::mt19937 rng(seed);
  for (auto& v : p.Pixels) v = rng() & 0xFFFFFF;
  return p;
}

Picture Scaled(const SharpScaler& s, Picture& src, Rect rect, std::uint32_t fill = 0xDEADBEEF) {
  Picture out(s.DstWidth(), s.DstHeight(), fill);
  s.Scale(src.Pixels.data(), src.Pitch(), out.Pixels.data(), out.Pitch(), rect);
  return out;
}

Picture ScaledWhole(int w, int h, Picture& src) {
  SharpScaler s;
  s.Configure(src.W, src.H, w, h);
  return Scaled(s, src, {0, 0, w, h});
}

int Darkness(std::uint32_t p) { return 255 - static_cast<int>(p & 0xFF); }

TEST(SharpScaler, IntegerFactorsReplicatePixelsExactly) {
  Picture src = Random(23, 17, 1);
  for (int f : {1, 2, 3}) {
    Picture out = ScaledWhole(23 * f, 17 * f, src);
    for (int y = 0; y < out.H; ++y) {
      for (int x = 0; x < out.W; ++x)
        ASSERT_EQ(out.At(x, y), src.At(x / f, y / f)) << f << "x at " << x << "," << y;
    }
  }
}

// Sizes for 800 x 600 on common screens, scaled down by 10 to stay quick, and
// odd ones both ways, shrinking included.
const int kSizes[][2] = {{144, 108}, {128, 96}, {160, 120}, {102, 77}, {80, 60},
                         {53, 40},   {41, 29},  {7, 5},     {200, 63}, {1, 1}};

TEST(SharpScaler, AUniformColourStaysExactlyThatColour) {
  for (std::uint32_t colour : {0x00C0FFEEu, 0x00010203u, 0x00FFFFFFu, 0xFF7F8081u}) {
    Picture src(80, 60, colour);
    for (const auto& size : kSizes) {
      Picture out = ScaledWhole(size[0], size[1], src);
      for (int y = 0; y < out.H; ++y) {
        for (int x = 0; x < out.W; ++x) {
          // The top byte is never carried over.
          ASSERT_EQ(out.At(x, y), colour & 0xFFFFFF) << size[0] << "x" << size[1] << " at " << x << "," << y;
        }
      }
    }
  }
}

// Pixel mixing computed the slow way: each output channel is the average of
// the source over the output pixel's footprint, weighted by covered area.
double AreaAverage(Picture& src, int dst_w, int dst_h, int x, int y, int shift) {
  const double sx = static_cast<double>(src.W) / dst_w, sy = static_cast<double>(src.H) / dst_h;
  double sum = 0;
  for (int j = 0; j < src.H; ++j) {
    const double hy = std::min(j + 1.0, (y + 1) * sy) - std::max<double>(j, y * sy);
    if (hy <= 0) continue;
    for (int i = 0; i < src.W; ++i) {
      const double wx = std::min(i + 1.0, (x + 1) * sx) - std::max<double>(i, x * sx);
      if (wx > 0) sum += wx * hy * ((src.At(i, j) >> shift) & 0xFF);
    }
  }
  return sum / (sx * sy);
}

TEST(SharpScaler, EveryOutputPixelIsTheAreaAverageOfItsFootprint) {
  Picture src = Random(20, 15, 5);
  for (const auto& size : kSizes) {
    const int w = size[0] / 4 + 1, h = size[1] / 4 + 1;  // the same factors on a smaller picture
    Picture out = ScaledWhole(w, h, src);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        for (int shift : {0, 8, 16}) {
          // Weights in 256ths, rounded once across and once down: two steps at most.
          ASSERT_NEAR((out.At(x, y) >> shift) & 0xFF, AreaAverage(src, w, h, x, y, shift), 2.0)
              << w << "x" << h << " at " << x << "," << y;
        }
      }
    }
  }
}

// A one-pixel black line on white at every position keeps its weight: the
// dark it leaves per output row (or column) is the same wherever it stands,
// where nearest-neighbour would give one column here and two there.
TEST(SharpScaler, OnePixelStrokesKeepTheirWeightAtEveryPosition) {
  struct Case {
    int src, dst;
  };
  for (const Case c : {Case{100, 180}, Case{100, 128}, Case{50, 72}}) {
    const double expected = 255.0 * c.dst / c.src;
    SharpScaler s;
    s.Configure(c.src, 4, c.dst, 4);
    SharpScaler t;
    t.Configure(4, c.src, 4, c.dst);
    for (int line = 0; line < c.src; ++line) {
      Picture vertical(c.src, 4, 0xFFFFFF);
      Picture horizontal(4, c.src, 0xFFFFFF);
      for (int i = 0; i < 4; ++i) vertical.At(line, i) = horizontal.At(i, line) = 0;
      Picture v = Scaled(s, vertical, {0, 0, c.dst, 4});
      Picture h = Scaled(t, horizontal, {0, 0, 4, c.dst});
      for (int row = 0; row < 4; ++row) {
        int across = 0, down = 0;
        for (int i = 0; i < c.dst; ++i) {
          across += Darkness(v.At(i, row));
          down += Darkness(h.At(row, i));
        }
        ASSERT_NEAR(across, expected, 2) << c.src << "->" << c.dst << " vertical line at " << line;
        ASSERT_NEAR(down, expected, 2) << c.src << "->" << c.dst << " horizontal line at " << line;
      }
    }
  }
}

TEST(SharpScaler, ASubRectangleWritesOnlyItselfAndMatchesTheWholePicture) {
  Picture src = Random(80, 60, 2);
  const Rect rects[] = {{10, 7, 30, 20}, {0, 0, 1, 1}, {100, 90, 100, 100}, {-5, -5, 12, 9}, {3, 3, 0, 5}};
  for (const auto& size : kSizes) {
    SharpScaler s;
    s.Configure(80, 60, size[0], size[1]);
    Picture whole = Scaled(s, src, {0, 0, size[0], size[1]});
    for (const Rect& rect : rects) {
      Picture part = Scaled(s, src, rect);
      const Rect inside = Intersect(rect, {0, 0, size[0], size[1]});
      // Row pitch padding included: nothing outside the rect is touched.
      for (int y = 0; y < part.H; ++y) {
        for (int x = 0; x < part.Stride; ++x) {
          const bool in = inside.Contains({x, y});
          ASSERT_EQ(part.At(x, y), in ? whole.At(x, y) : 0xDEADBEEF)
              << size[0] << "x" << size[1] << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(SharpScaler, DestCoveringHoldsEveryOutputPixelASourceChangeReaches) {
  Picture before = Random(13, 11, 3);
  std::mt19937 rng(4);
  const int sizes[][2] = {{13, 11}, {26, 22}, {39, 33}, {23, 19}, {17, 14},
                          {29, 24}, {9, 8},   {5, 4},   {13, 5}};
  for (const auto& size : sizes) {
    SharpScaler s;
    s.Configure(13, 11, size[0], size[1]);
    const Rect all{0, 0, size[0], size[1]};
    Picture base = Scaled(s, before, all);
    for (int trial = 0; trial < 200; ++trial) {
      const int x = static_cast<int>(rng() % 13), y = static_cast<int>(rng() % 11);
      const Rect changed{x, y, 1 + static_cast<int>(rng() % 4), 1 + static_cast<int>(rng() % 4)};
      Picture after = before;
      for (int j = y; j < std::min(changed.Bottom(), 11); ++j) {
        for (int i = x; i < std::min(changed.Right(), 13); ++i) after.At(i, j) ^= 0xFFFFFF;
      }
      Picture now = Scaled(s, after, all);
      const Rect covering = s.DestCovering(changed);
      Rect reached;
      for (int j = 0; j < size[1]; ++j) {
        for (int i = 0; i < size[0]; ++i) {
          if (now.At(i, j) == base.At(i, j)) continue;
          reached = Union(reached, {i, j, 1, 1});
          ASSERT_TRUE(covering.Contains({i, j})) << size[0] << "x" << size[1] << " at " << i << "," << j;
        }
      }
      // No wider than needed: every tap a changed pixel has shows in the output.
      ASSERT_EQ(covering, reached) << size[0] << "x" << size[1] << " source " << x << "," << y;
    }
  }
}

TEST(SharpScaler, DestCoveringClipsToBothPictures) {
  SharpScaler s;
  s.Configure(800, 600, 1440, 1080);
  EXPECT_EQ(s.DestCovering({0, 0, 800, 600}), (Rect{0, 0, 1440, 1080}));
  EXPECT_EQ(s.DestCovering({-10, -10, 11, 11}), (Rect{0, 0, 2, 2}));  // 1.8 px of pixel 0
  EXPECT_EQ(s.DestCovering({790, 590, 50, 50}), (Rect{1422, 1062, 18, 18}));
  EXPECT_TRUE(s.DestCovering({800, 0, 5, 5}).Empty());
  EXPECT_TRUE(s.DestCovering({5, 5, 0, 5}).Empty());
}

}  // namespace
}  // namespace app::display
