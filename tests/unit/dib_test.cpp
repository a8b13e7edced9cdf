/*
 * Tests the DIB reader on a small hand-built eight-bit picture: what it decodes, which damaged
 * headers it rejects and with which message, and that cut or oversized input fails with an error
 * rather than a crash. Each case starts from a fresh SmallDib8 and changes only a few bytes.
 */
#include "media/dib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "media/errors.h"

namespace media {
namespace {

// Writes v little-endian, lowest byte first, which is how the header fields are stored.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A 3 x 2 8-bit packed DIB, bottom row first: the top row is palette 1, 2, 3
// and the bottom row palette 4, 5, 6; fill bytes are non-zero on purpose.
std::vector<std::uint8_t> SmallDib8() {
  std::vector<std::uint8_t> b(40 + 256 * 4 + 2 * 4, 0);
  Put32(b, 0, 40);
  Put32(b, 4, 3);
  Put32(b, 8, 2);
  Put16(b, 12, 1);
  Put16(b, 14, 8);
  for (int i = 0; i < 256; ++i) {
    b[40 + 4 * i] = static_cast<std::uint8_t>(i);          // blue
    b[40 + 4 * i + 1] = static_cast<std::uint8_t>(i * 2);  // green
    b[40 + 4 * i + 2] = static_cast<std::uint8_t>(i * 3);  // red
  }
  // Pixel rows begin after the 40-byte header and the 1024-byte palette, and each 3-byte row is
  // padded to 4 bytes.
  const std::size_t rows = 40 + 1024;
  const std::uint8_t bottom[4] = {4, 5, 6, 0xAB}, top[4] = {1, 2, 3, 0xCD};
  std::memcpy(&b[rows], bottom, 4);
  std::memcpy(&b[rows + 4], top, 4);
  return b;
}

// Returns the message of the Error that ReadDib throws, or an empty string when the read succeeds,
// so an expected error text can never match a success.
std::string ErrorOf(const std::vector<std::uint8_t>& bytes) {
  try {
    ReadDib(bytes);
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

TEST(DibReader, ReadsAnEightBitPictureTopRowFirst) {
  Dib dib = ReadDib(SmallDib8());
  EXPECT_EQ(dib.Width, 3);
  EXPECT_EQ(dib.Height, 2);
  EXPECT_EQ(dib.RowBytes, 4);
  // The top-left pixel is palette entry 1 (red 3, green 2, blue 1), and the bottom-right is entry
  // 6 (18, 12, 6).
  EXPECT_EQ(dib.Pixel(0, 0), (Rgb{3, 2, 1}));
  EXPECT_EQ(dib.Pixel(2, 1), (Rgb{18, 12, 6}));
}

TEST(DibReader, RejectsDamagedHeadersWithTheStoredTexts) {
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    int width;  // 2 or 4 bytes
    std::string error;
  };
  // The offsets are 0 for the header size, 4 for the width, 14 for the two-byte bit count and 16
  // for the compression.
  const Case cases[] = {
      {"header of 12 bytes", 0, 12, 4, "DIB is invalid"},
      {"header of 124 bytes", 0, 124, 4, "DIB is invalid"},
      {"compression 4", 16, 4, 4, "DIB is invalid"},
      {"bit count 7", 14, 7, 2, "Bitcount in invalid (7)"},
      {"bit count 0", 14, 0, 2, "Bitcount in invalid (0)"},
      {"bit count 64", 14, 64, 2, "Bitcount in invalid (64)"},
      {"zero width", 4, 0, 4, "DIB is invalid"},
  };
  for (const Case& c : cases) {
    auto bytes = SmallDib8();
    if (c.width == 4)
      Put32(bytes, c.at, c.value);
    else
      Put16(bytes, c.at, static_cast<std::uint16_t>(c.value));
    EXPECT_EQ(ErrorOf(bytes), c.error) << c.what;
  }
}

TEST(DibReader, ShortDataIsAReadErrorNotACrash) {
  auto bytes = SmallDib8();
  // Cuts to nothing, inside the header, one byte short of it, halfway through the palette, and one
  // byte short of the end, where only the top row's fill byte is lost.
  for (std::size_t keep : {std::size_t{0}, std::size_t{10}, std::size_t{39}, std::size_t{40 + 512}, bytes.size() - 1}) {
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(keep));
    EXPECT_EQ(ErrorOf(cut), "Stream read error") << keep;
  }
}

TEST(DibReader, HugeDimensionsAreRefused) {
  auto bytes = SmallDib8();
  Put32(bytes, 4, 0x7FFFFFFF);
  EXPECT_EQ(ErrorOf(bytes), "DIB is invalid");
}

TEST(PictureRecord, OnlyTdibCarriesAPicture) {
  auto dib = SmallDib8();
  // A record is a length byte, then the four-letter name, then the DIB bytes.
  std::vector<std::uint8_t> record{4, 'T', 'D', 'I', 'B'};
  record.insert(record.end(), dib.begin(), dib.end());
  ASSERT_TRUE(ReadPictureRecord(record).has_value());
  record[1] = 'X';
  EXPECT_FALSE(ReadPictureRecord(record).has_value());
}

}  // namespace
}  // namespace media
