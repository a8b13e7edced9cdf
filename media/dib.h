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

// A picture read in place: its header's facts and colour table, its pixel
// rows still where they are stored (valid as long as those bytes are).
// Reading a stored picture this way copies none of its pixels.
struct DibView {
  int Width = 0;
  int Height = 0;  // rows, always positive
  int BitCount = 0;
  std::vector<Rgb> Palette;  // colour table for 1, 4 and 8 bits
  int RowBytes = 0;          // stored row size, a multiple of 4
  std::span<const std::uint8_t> Stored;  // Height rows of RowBytes
  bool BottomUp = false;                 // Stored holds the bottom row first

  // Row y counted from the top.
  const std::uint8_t* Row(int y) const {
    return Stored.data() + static_cast<std::size_t>(BottomUp ? Height - 1 - y : y) * static_cast<std::size_t>(RowBytes);
  }
  // The colour of pixel (x, y), y counted from the top.
  Rgb Pixel(int x, int y) const;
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
  // The picture seen as a view into Rows (valid while this Dib lives).
  DibView View() const { return {Width, Height, BitCount, Palette, RowBytes, Rows, false}; }
};

// Reads a packed DIB (BITMAPINFOHEADER, colour table, pixel rows). Throws
// media::Error: "DIB is invalid" for a header size other than 40, or a
// compression this reader cannot decode; "Bitcount in invalid (%d)" for a bit
// count other than 1, 4, 8, 16, 24 or 32; "Stream read error" when the bytes
// end early.
Dib ReadDib(std::span<const std::uint8_t> packed);
// The same checks and errors, the rows left in place.
DibView ViewDib(std::span<const std::uint8_t> packed);

// Reads a picture record: a length byte, the graphic class name, then the
// packed DIB. A class other than "TDIB" means no picture.
std::optional<Dib> ReadPictureRecord(std::span<const std::uint8_t> record);

// Reads a BMP file: the 14-byte file header, then the packed DIB.
Dib ReadBmpFile(std::span<const std::uint8_t> file);
DibView ViewBmpFile(std::span<const std::uint8_t> file);

}  // namespace media
