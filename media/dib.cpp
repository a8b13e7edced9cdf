/*
 * Reads uncompressed Windows DIB pictures from bytes in three wrappings: a packed DIB, a named
 * picture record, and a BMP file with its 14-byte file header. ViewDib parses the 40-byte header
 * and colour table through ByteReader and returns a DibView whose Stored span points into the
 * caller's bytes, so the view must not outlive them. ReadDib copies those rows into a Dib that
 * owns them. PixelOf decodes one pixel for both forms. Every failure throws media::Error with
 * kDibInvalid, kBitcountInvalid or kStreamReadError.
 */
#include "media/dib.h"

#include <cstring>
#include <string_view>

#include "media/errors.h"

namespace media {

namespace {

// Reads little-endian fields and fails the way a short stream does.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::span<const std::uint8_t> Take(std::size_t count) {
    // Comparing against the remaining count rather than pos_ + count cannot overflow, even for a
    // huge count such as a colour table or pixel block size; pos_ never passes the end.
    if (count > bytes_.size() - pos_) throw Error(kStreamReadError);
    auto part = bytes_.subspan(pos_, count);
    pos_ += count;
    return part;
  }
  std::uint32_t U32() {
    auto b = Take(4);
    // The top byte is widened before its shift so a value above 127 does not shift into an int's
    // sign bit; bytes 01 02 03 04 give 0x04030201.
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  }
  // Reinterprets the bits, so FF FF FF FF reads as -1; negative heights mark rows stored top row
  // first.
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  std::uint16_t U16() {
    auto b = Take(2);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
  }
  std::span<const std::uint8_t> Rest() const { return bytes_.subspan(pos_); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// Pixel x of a row, top-down or not.
Rgb PixelOf(int bit_count, const std::vector<Rgb>& palette, const std::uint8_t* row, int x) {
  switch (bit_count) {
    // The leftmost pixel is the byte's most significant bit: x = 10 reads byte 1, bit 5.
    case 1: return palette[(row[x / 8] >> (7 - x % 8)) & 1];
    // An even x takes the high nibble, an odd x the low one.
    case 4: return palette[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF];
    case 8: return palette[row[x]];
    case 16: {  // 5-5-5, the only 16-bit layout without masks
      unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
      // Replicates the top bits into the low ones so the full range maps to 0 to 255: 31 gives
      // 255, 16 gives 132.
      auto expand = [](unsigned c) { return static_cast<std::uint8_t>((c << 3) | (c >> 2)); };
      return {expand((v >> 10) & 31), expand((v >> 5) & 31), expand(v & 31)};
    }
    // Stored as blue, green, red; the fourth byte of a 32-bit pixel is ignored.
    case 24: return {row[3 * x + 2], row[3 * x + 1], row[3 * x]};
    default: return {row[4 * x + 2], row[4 * x + 1], row[4 * x]};  // 32
  }
}

}  // namespace

Rgb DibView::Pixel(int x, int y) const { return PixelOf(BitCount, Palette, Row(y), x); }

// Rows are laid out in the order DibView::Row yields them, RowBytes apart; x and y are not checked
// and must lie within Width and Height.
Rgb Dib::Pixel(int x, int y) const {
  return PixelOf(BitCount, Palette, Rows.data() + static_cast<std::size_t>(y) * RowBytes, x);
}

DibView ViewDib(std::span<const std::uint8_t> packed) {
  ByteReader in(packed);
  const std::uint32_t header_size = in.U32();
  if (header_size != 40) throw Error(kDibInvalid);
  const std::int32_t width = in.I32();
  const std::int32_t height = in.I32();
  in.U16();  // planes
  const int bit_count = in.U16();
  const std::uint32_t compression = in.U32();
  // Image size and horizontal and vertical resolution, four bytes each.
  in.Take(12);  // image size and resolutions: not consulted
  const std::uint32_t colours_used = in.U32();
  in.U32();  // important colours

  if (compression > 3) throw Error(kDibInvalid);
  switch (bit_count) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    // The text carries the number, e.g. a bit count of 7 gives kBitcountInvalid formatted with 7.
    default: throw Error(Format(kBitcountInvalid, bit_count));
  }
  // The pictures are uncompressed; run-length and bit-field forms are refused
  // rather than shown as garbage. A width or height the row arithmetic cannot
  // hold is damage as well.
  if (compression != 0 || width <= 0 || height == 0 || width > 32768 || height > 32768 || height < -32768)
    throw Error(kDibInvalid);

  DibView dib;
  dib.Width = width;
  dib.Height = height < 0 ? -height : height;
  dib.BitCount = bit_count;
  std::size_t colours = colours_used;
  // A count of zero means a full table for indexed pictures; e.g. 8 bits with zero reads 256
  // entries, 1024 bytes.
  if (colours == 0 && bit_count <= 8) colours = std::size_t{1} << bit_count;
  if (colours > 256) colours = 256;
  if (bit_count > 8) colours = colours_used > 256 ? 256 : colours_used;  // present but unused
  auto table = in.Take(colours * 4);
  for (std::size_t i = 0; i < colours; ++i) dib.Palette.push_back({table[4 * i + 2], table[4 * i + 1], table[4 * i]});
  // A 4-bit picture listing 6 colours reads 6 entries and is padded to 16, and one listing 300 is
  // cut to 16, so every index has an entry.
  if (bit_count <= 8) dib.Palette.resize(std::size_t{1} << bit_count);  // indexes past the table read black

  // Computed in 64 bits, then rounded up to whole 32-bit words: width 3 at 24 bits gives (72 + 31)
  // / 32 = 3 words, 12 bytes.
  dib.RowBytes = static_cast<int>(((static_cast<std::int64_t>(width) * bit_count + 31) / 32) * 4);
  // Bytes after the pixel block are ignored; a short block throws kStreamReadError.
  dib.Stored = in.Take(static_cast<std::size_t>(dib.RowBytes) * dib.Height);
  dib.BottomUp = height > 0;  // positive heights store the bottom row first
  return dib;
}

Dib ReadDib(std::span<const std::uint8_t> packed) {
  DibView view = ViewDib(packed);
  Dib dib{view.Width, view.Height, view.BitCount, std::move(view.Palette), view.RowBytes, {}};
  dib.Rows.resize(view.Stored.size());
  // Copies through Row(y) so that the owned rows sit in the same order DibView::Pixel uses.
  for (int y = 0; y < dib.Height; ++y)
    std::memcpy(dib.Rows.data() + static_cast<std::size_t>(y) * dib.RowBytes, view.Row(y),
                static_cast<std::size_t>(dib.RowBytes));
  return dib;
}

std::optional<Dib> ReadPictureRecord(std::span<const std::uint8_t> record) {
  ByteReader in(record);
  // One length byte, then the name, so names run to 255 bytes. A name other than TDIB gives no
  // picture rather than an error, but a record too short for its name still throws.
  const std::size_t name_length = in.Take(1)[0];
  auto name = in.Take(name_length);
  if (std::string_view(reinterpret_cast<const char*>(name.data()), name.size()) != "TDIB") return std::nullopt;
  return ReadDib(in.Rest());
}

namespace {
std::span<const std::uint8_t> PackedOfBmpFile(std::span<const std::uint8_t> file) {
  // The offset field of the file header is not read; the packed DIB must follow the 14 bytes
  // directly.
  if (file.size() < 14 || file[0] != 'B' || file[1] != 'M') throw Error(kDibInvalid);
  return file.subspan(14);
}
}  // namespace

Dib ReadBmpFile(std::span<const std::uint8_t> file) { return ReadDib(PackedOfBmpFile(file)); }

DibView ViewBmpFile(std::span<const std::uint8_t> file) { return ViewDib(PackedOfBmpFile(file)); }

}  // namespace media
