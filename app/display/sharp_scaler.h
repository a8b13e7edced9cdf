// Sharp scaling of XRGB8888 pictures, for presenters that scale the 800 x 600
// picture to the screen themselves: one-pixel strokes stay even at any factor.
// Pure (no SDL); Configure allocates its tables and row buffers, Scale nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "app/display/geometry.h"

namespace app::display {

// Each output pixel is the area-weighted average of the source pixels its
// footprint covers ("pixel mixing", the same as enlarging by the nearest
// integer and reducing smoothly). At integer factors every footprint lies in
// one source pixel, so the result is plain pixel replication. When enlarging a
// footprint covers at most two source pixels per axis: a two-tap separable
// filter. When shrinking (a window smaller than the picture) the same box
// filter holds as many taps as the footprint covers.
class SharpScaler {
 public:
  // Tables for src_w x src_h -> dst_w x dst_h. The only place that allocates.
  void Configure(int src_w, int src_h, int dst_w, int dst_h);

  // Writes the destination pixels inside dst_rect (destination coordinates,
  // clipped to the destination) from the source. src and dst point at pixel
  // (0, 0); pitches are in bytes. The top byte of every written pixel is 0.
  // It keeps source rows it scaled across in buffers of its own, so one
  // scaler serves one thread.
  void Scale(const std::uint32_t* src, int src_pitch, std::uint32_t* dst, int dst_pitch, Rect dst_rect) const;

  // The destination rectangle holding every output pixel whose value depends
  // on a pixel of src_rect (source coordinates), clipped to the destination.
  Rect DestCovering(Rect src_rect) const;

  int SrcWidth() const { return src_w_; }
  int SrcHeight() const { return src_h_; }
  int DstWidth() const { return dst_w_; }
  int DstHeight() const { return dst_h_; }

  // Weights are fractions of this; the weights of one output pixel sum to it
  // exactly, so a uniform colour comes out unchanged.
  static constexpr int kOne = 256;

 private:
  // The source pixels of one output column (or row): Count taps from First,
  // their weights at Weights[Offset ...].
  struct Taps {
    int First = 0;
    int Count = 0;
    int Offset = 0;
  };
  // The same when there are at most two taps: Second == First for one tap,
  // whose weight is then kOne.
  struct Pair {
    int First = 0;
    int Second = 0;
    std::uint32_t FirstWeight = 0;
  };
  struct Axis {
    std::vector<Taps> Out;  // one per output column or row
    std::vector<std::uint16_t> Weights;
    std::vector<Pair> Pairs;  // filled when MaxTaps <= 2
    int MaxTaps = 0;
    bool Whole = false;  // every output pixel lies in one source pixel
    void Build(int src, int dst);
    // The output range [first, last) whose taps meet source range [from, to).
    void Covering(int from, int to, int& first, int& last) const;
  };

  // Source row y scaled across for columns [from, to), from the two rows
  // kept; keep names a row that must not be replaced.
  const std::uint32_t* Across(const std::uint8_t* src, int src_pitch, int y, int keep, int from,
                              int to) const;
  void ScaleTwoTap(const std::uint8_t* src, int src_pitch, std::uint8_t* dst, int dst_pitch, Rect r) const;
  void ScaleBox(const std::uint8_t* src, int src_pitch, std::uint8_t* dst, int dst_pitch, Rect r) const;

  int src_w_ = 0, src_h_ = 0, dst_w_ = 0, dst_h_ = 0;
  Axis x_, y_;
  // The two source rows last scaled across (-1: none) and their pixels.
  mutable int across_row_[2] = {-1, -1};
  mutable std::vector<std::uint32_t> across_[2];
};

}  // namespace app::display
