// Reader of RIFF WAVE blocks: turns the bytes of a stored clip into a plain
// Wave (format block and samples), with no SDL. The sound lists read every
// clip once when they are made and keep the Wave for the whole run; the
// device converts it into a mixer chunk when it opens.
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

struct Wave {
  std::vector<std::uint8_t> Format;   // the "fmt " chunk's body as stored
  std::vector<std::uint8_t> Samples;  // the "data" chunk's body as stored

  bool Empty() const { return Format.empty() && Samples.empty(); }
  // Decodes the first 16 bytes of Format; false when it is shorter.
  bool DecodeFormat(WaveFormat& out) const;
};

// Reads one RIFF WAVE block. An empty block is an empty clip. Throws
// media::Error: "Wave is invalid" unless the block begins with "RIFF" and has
// "WAVE" at offset 8; "Stream read error" when it ends inside its first 12
// bytes, inside the format block or inside the samples. The RIFF length is
// not consulted: the stored clips count 10 bytes more than follow it.
Wave ReadWave(std::span<const std::uint8_t> block);

}  // namespace media
