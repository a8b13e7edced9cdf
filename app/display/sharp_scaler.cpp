#include "app/display/sharp_scaler.h"

#include <algorithm>
#include <cstring>

namespace app::display {
namespace {

constexpr std::uint32_t kRedBlue = 0x00FF00FF;
constexpr std::uint32_t kGreen = 0x0000FF00;

// a * w + b * (kOne - w), per channel, rounded. The red and blue channels
// share one multiply, 16 bits apart: with weights summing to 256 a channel's
// sum stays below 65536, so no lane carries into the next.
inline std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t v = SharpScaler::kOne - w;
  const std::uint32_t rb = ((a & kRedBlue) * w + (b & kRedBlue) * v + 0x00800080) >> 8;
  const std::uint32_t g = ((a & kGreen) * w + (b & kGreen) * v + 0x00008000) >> 8;
  return (rb & kRedBlue) | (g & kGreen);
}

// Running sums of weighted pixels for the box filter, same lanes as Blend.
struct Sum {
  std::uint32_t RedBlue = 0;
  std::uint32_t Green = 0;
  void Add(std::uint32_t p, std::uint32_t w) {
    RedBlue += (p & kRedBlue) * w;
    Green += (p & kGreen) * w;
  }
  std::uint32_t Pixel() const {
    return (((RedBlue + 0x00800080) >> 8) & kRedBlue) | (((Green + 0x00008000) >> 8) & kGreen);
  }
};

const std::uint32_t* Row(const std::uint8_t* base, int pitch, int y) {
  return reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * pitch);
}

}  // namespace

void SharpScaler::Axis::Build(int src, int dst) {
  Out.assign(static_cast<std::size_t>(std::max(dst, 0)), Taps{});
  Weights.clear();
  Pairs.clear();
  MaxTaps = 0;
  Whole = false;
  if (src <= 0 || dst <= 0) return;
  // In units of 1/dst of a source pixel, output pixel i covers
  // [i * src, (i + 1) * src) and source pixel s covers [s * dst, (s + 1) * dst).
  for (int i = 0; i < dst; ++i) {
    const std::int64_t begin = std::int64_t{i} * src;
    const std::int64_t end = begin + src;
    const int first = static_cast<int>(begin / dst);
    const int last = static_cast<int>((end - 1) / dst);
    Taps& taps = Out[static_cast<std::size_t>(i)];
    taps.Offset = static_cast<int>(Weights.size());
    taps.First = -1;
    // Rounding the running total, not each weight, makes them sum to kOne.
    std::int64_t covered = 0;
    int given = 0;
    for (int s = first; s <= last; ++s) {
      covered += std::min(std::int64_t{s + 1} * dst, end) - std::max(std::int64_t{s} * dst, begin);
      const int total = static_cast<int>((covered * kOne * 2 + src) / (std::int64_t{src} * 2));
      const int weight = total - given;
      given = total;
      if (weight == 0 && taps.First < 0) continue;  // a sliver too thin to count
      if (taps.First < 0) taps.First = s;
      Weights.push_back(static_cast<std::uint16_t>(weight));
      taps.Count = s - taps.First + 1;
    }
    // A zero weight at the end is a sliver too; it does not count as a tap.
    while (Weights[static_cast<std::size_t>(taps.Offset + taps.Count - 1)] == 0) {
      Weights.pop_back();
      --taps.Count;
    }
    MaxTaps = std::max(MaxTaps, taps.Count);
  }
  Whole = MaxTaps == 1;
  if (MaxTaps > 2) return;
  Pairs.reserve(Out.size());
  for (const Taps& t : Out) {
    const std::uint32_t w = Weights[static_cast<std::size_t>(t.Offset)];
    Pairs.push_back({t.First, t.First + t.Count - 1, w});
  }
}

void SharpScaler::Axis::Covering(int from, int to, int& first, int& last) const {
  // Both ends of the taps only grow from one output pixel to the next.
  const auto begin =
      std::partition_point(Out.begin(), Out.end(), [&](const Taps& t) { return t.First + t.Count <= from; });
  const auto end = std::partition_point(begin, Out.end(), [&](const Taps& t) { return t.First < to; });
  first = static_cast<int>(begin - Out.begin());
  last = static_cast<int>(end - Out.begin());
}

void SharpScaler::Configure(int src_w, int src_h, int dst_w, int dst_h) {
  src_w_ = std::max(src_w, 0);
  src_h_ = std::max(src_h, 0);
  dst_w_ = std::max(dst_w, 0);
  dst_h_ = std::max(dst_h, 0);
  x_.Build(src_w_, dst_w_);
  y_.Build(src_h_, dst_h_);
  for (auto& row : across_) row.assign(static_cast<std::size_t>(dst_w_), 0);
}

void SharpScaler::Scale(const std::uint32_t* src, int src_pitch, std::uint32_t* dst, int dst_pitch,
                        Rect dst_rect) const {
  const Rect r = Intersect(dst_rect, Rect{0, 0, dst_w_, dst_h_});
  if (r.Empty() || src_w_ == 0 || src_h_ == 0) return;
  const auto* s = reinterpret_cast<const std::uint8_t*>(src);
  auto* d = reinterpret_cast<std::uint8_t*>(dst);
  across_row_[0] = across_row_[1] = -1;  // the source may have changed since
  if (x_.MaxTaps <= 2 && y_.MaxTaps <= 2) {
    ScaleTwoTap(s, src_pitch, d, dst_pitch, r);
  } else {
    ScaleBox(s, src_pitch, d, dst_pitch, r);
  }
}

const std::uint32_t* SharpScaler::Across(const std::uint8_t* src, int src_pitch, int y, int keep, int from,
                                         int to) const {
  for (int i = 0; i < 2; ++i) {
    if (across_row_[i] == y) return across_[i].data();
  }
  const int slot = across_row_[0] == keep ? 1 : 0;
  across_row_[slot] = y;
  std::uint32_t* out = across_[slot].data();
  const std::uint32_t* line = Row(src, src_pitch, y);
  const Pair* columns = x_.Pairs.data();
  if (x_.Whole) {
    for (int x = from; x < to; ++x) out[x] = line[columns[x].First] & 0x00FFFFFF;
  } else {
    for (int x = from; x < to; ++x) {
      const Pair& c = columns[x];
      out[x] = Blend(line[c.First], line[c.Second], c.FirstWeight);
    }
  }
  return out;
}

void SharpScaler::ScaleTwoTap(const std::uint8_t* src, int src_pitch, std::uint8_t* dst, int dst_pitch,
                              Rect r) const {
  // Each source row is scaled across once and serves the one to three output
  // rows that use it; then each output row blends two such rows.
  const int from = r.X, to = r.Right();
  for (int y = r.Y; y < r.Bottom(); ++y) {
    const Pair& row = y_.Pairs[static_cast<std::size_t>(y)];
    auto* out = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * dst_pitch);
    const std::uint32_t* upper = Across(src, src_pitch, row.First, row.Second, from, to);
    if (row.FirstWeight == kOne) {
      std::memcpy(out + from, upper + from, static_cast<std::size_t>(to - from) * 4);
      continue;
    }
    const std::uint32_t* lower = Across(src, src_pitch, row.Second, row.First, from, to);
    for (int x = from; x < to; ++x) out[x] = Blend(upper[x], lower[x], row.FirstWeight);
  }
}

void SharpScaler::ScaleBox(const std::uint8_t* src, int src_pitch, std::uint8_t* dst, int dst_pitch,
                           Rect r) const {
  for (int y = r.Y; y < r.Bottom(); ++y) {
    const Taps& rows = y_.Out[static_cast<std::size_t>(y)];
    auto* out = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * dst_pitch);
    for (int x = r.X; x < r.Right(); ++x) {
      const Taps& cols = x_.Out[static_cast<std::size_t>(x)];
      Sum vertical;
      for (int j = 0; j < rows.Count; ++j) {
        const std::uint32_t* line = Row(src, src_pitch, rows.First + j);
        Sum horizontal;
        for (int i = 0; i < cols.Count; ++i) {
          horizontal.Add(line[cols.First + i], x_.Weights[static_cast<std::size_t>(cols.Offset + i)]);
        }
        vertical.Add(horizontal.Pixel(), y_.Weights[static_cast<std::size_t>(rows.Offset + j)]);
      }
      out[x] = vertical.Pixel();
    }
  }
}

Rect SharpScaler::DestCovering(Rect src_rect) const {
  const Rect s = Intersect(src_rect, Rect{0, 0, src_w_, src_h_});
  if (s.Empty()) return {};
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  x_.Covering(s.X, s.Right(), x0, x1);
  y_.Covering(s.Y, s.Bottom(), y0, y1);
  const Rect covering{x0, y0, x1 - x0, y1 - y0};
  return covering.Empty() ? Rect{} : covering;
}

}  // namespace app::display
