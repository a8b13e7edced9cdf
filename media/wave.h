// Reader of RIFF WAVE blocks: turns the bytes of a stored clip into a plain
// Wave (format block and samples), or a WaveView of them in place, with no
// SDL. The sound lists read every embedded clip once when they are made and
// keep its view for the whole run; the device converts it into a mixer chunk
// when it opens.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace media {

// The fields of a PCM format block ("fmt " chunk body), little-endian.
struct WaveFormat {
  int FormatTag = 0;       // 1 for PCM
  int Channels = 0;
  int SamplesPerSec = 0;
  int AvgBytesPerSec = 0;
  int BlockAlign = 0;
  int BitsPerSample = 0;
};

// A clip read in place: the format block and the samples stay in the bytes
// they were read from, which must outlive the view.
struct WaveView {
  std::span<const std::uint8_t> Format;
  std::span<const std::uint8_t> Samples;

  // Decodes the first 16 bytes of Format; false when it is shorter.
  bool DecodeFormat(WaveFormat& out) const;
};

struct Wave {
  std::vector<std::uint8_t> Format;   // the "fmt " chunk's body as stored
  std::vector<std::uint8_t> Samples;  // the "data" chunk's body as stored

  bool Empty() const { return Format.empty() && Samples.empty(); }
  // Decodes the first 16 bytes of Format; false when it is shorter.
  bool DecodeFormat(WaveFormat& out) const { return View().DecodeFormat(out); }
  WaveView View() const { return {Format, Samples}; }
};

// Reads one RIFF WAVE block. An empty block is an empty clip. Throws
// media::Error: "Wave is invalid" unless the block begins with "RIFF" and has
// "WAVE" at offset 8; "Stream read error" when it ends inside its first 12
// bytes, inside the format block or inside the samples. The RIFF length is
// not consulted: the stored clips count 10 bytes more than follow it.
Wave ReadWave(std::span<const std::uint8_t> block);
// The same reading, without copying: the view points into block.
WaveView ViewWave(std::span<const std::uint8_t> block);

}  // namespace media
