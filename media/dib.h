// Reader of device-independent bitmaps: turns the bytes of a picture record
// or a BMP file into a plain Dib, with no SDL. The image lists convert a Dib
// into a drawable surface once, when the drawing area comes up.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace media {

struct Rgb {
  std::uint8_t R = 0, G = 0, B = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Dib {
  int Width = 0;
  int Height = 0;          // rows, always positive; Rows holds them top row first
  int BitCount = 0;
  std::vector<Rgb> Palette;  // colour table for 1, 4 and 8 bits
  int RowBytes = 0;           // stored row size, a multiple of 4
  std::vector<std::uint8_t> Rows;  // Height rows of RowBytes, top row first

  // The colour of pixel (x, y), y counted from the top.
  Rgb Pixel(int x, int y) const;
};

// Reads a packed DIB (BITMAPINFOHEADER, colour table, pixel rows). Throws
// media::Error: "DIB is invalid" for a header size other than 40, or a
// compression this reader cannot decode; "Bitcount in invalid (%d)" for a bit
// count other than 1, 4, 8, 16, 24 or 32; "Stream read error" when the bytes
// end early.
Dib ReadDib(std::span<const std::uint8_t> packed);

// Reads a picture record: a length byte, the graphic class name, then the
// packed DIB. A class other than "TDIB" means no picture.
std::optional<Dib> ReadPictureRecord(std::span<const std::uint8_t> record);

// Reads a BMP file: the 14-byte file header, then the packed DIB.
Dib ReadBmpFile(std::span<const std::uint8_t> file);

}  // namespace media
