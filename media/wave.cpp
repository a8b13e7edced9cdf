#include "media/wave.h"

#include <algorithm>
#include <cstring>

#include "media/errors.h"

namespace media {

namespace {

std::uint32_t U32(const std::uint8_t* b) {
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}
int U16(const std::uint8_t* b) { return b[0] | (b[1] << 8); }

constexpr std::uint32_t Id(const char (&text)[5]) {
  return static_cast<std::uint8_t>(text[0]) | (static_cast<std::uint8_t>(text[1]) << 8) |
         (static_cast<std::uint8_t>(text[2]) << 16) | (static_cast<std::uint32_t>(static_cast<std::uint8_t>(text[3])) << 24);
}

constexpr std::size_t kHeaderSize = 12;  // "RIFF", length, "WAVE"
constexpr std::size_t kChunkHeaderSize = 8;

}  // namespace

bool WaveView::DecodeFormat(WaveFormat& out) const {
  if (Format.size() < 16) return false;
  const std::uint8_t* f = Format.data();
  out.FormatTag = U16(f);
  out.Channels = U16(f + 2);
  out.SamplesPerSec = static_cast<int>(std::min<std::uint32_t>(U32(f + 4), 0x7FFFFFFF));
  out.AvgBytesPerSec = static_cast<int>(std::min<std::uint32_t>(U32(f + 8), 0x7FFFFFFF));
  out.BlockAlign = U16(f + 12);
  out.BitsPerSample = U16(f + 14);
  return true;
}

Wave ReadWave(std::span<const std::uint8_t> block) {
  const WaveView view = ViewWave(block);
  return {{view.Format.begin(), view.Format.end()}, {view.Samples.begin(), view.Samples.end()}};
}

WaveView ViewWave(std::span<const std::uint8_t> block) {
  WaveView wave;
  if (block.empty()) return wave;
  if (block.size() < kHeaderSize) throw Error(kStreamReadError);
  if (U32(block.data()) != Id("RIFF") || U32(block.data() + 8) != Id("WAVE")) throw Error(kWaveInvalid);

  // The body of a chunk whose length runs past the block's end is a short
  // read; lengths are compared against what is left, never added, so a
  // length near 4 GiB cannot wrap the position.
  auto take = [&](std::size_t pos, std::uint32_t length) {
    if (length > block.size() - pos) throw Error(kStreamReadError);
    return block.subspan(pos, length);
  };

  std::size_t pos = kHeaderSize;
  for (;;) {
    // A header cut short reads its missing bytes as zeros; the one end byte
    // after every stored clip's samples thus reads as a zero id and ends the walk.
    std::uint8_t header[kChunkHeaderSize] = {};
    const std::size_t have = std::min(kChunkHeaderSize, block.size() - pos);
    std::memcpy(header, block.data() + pos, have);
    pos += have;
    const std::uint32_t id = U32(header);
    const std::uint32_t length = U32(header + 4);
    if (id == 0) break;
    if (id == Id("fmt ")) {
      wave.Format = take(pos, length);
      pos += length;
    } else if (id == Id("data")) {
      wave.Samples = take(pos, length);
      pos += length;
    } else {
      // Stepping past the end leaves nothing to read: the next header is all
      // zeros and the walk ends there.
      pos += std::min<std::size_t>(length, block.size() - pos);
    }
  }
  return wave;
}

}  // namespace media
