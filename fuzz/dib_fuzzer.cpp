// libFuzzer target for the DIB reader: every input goes through all three
// entry points (packed DIB, picture record, BMP file). A picture that reads
// must be whole: its rows hold every pixel, and every pixel can be asked for.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>

#include "fuzz/fuzz_check.h"
#include "media/dib.h"
#include "media/errors.h"

namespace {

// CheckWhole holds a returned picture to its shape. The size must be positive and each row padded
// to a multiple of four bytes yet wide enough for Width times BitCount bits. There must be exactly
// Height rows, no more pixel bytes than the input held, and a 2^BitCount-entry colour table when
// indexed. For example, width 3 at 24 bits needs 72 bits, so RowBytes must be at least 9 and a
// multiple of 4, that is 12 or more.
void CheckWhole(const char* reader, const media::Dib& dib, std::size_t input_size) {
  if (dib.Width <= 0 || dib.Height <= 0) fuzz::Fault(reader, "empty picture returned");
  const std::uint64_t bits = static_cast<std::uint64_t>(dib.Width) * static_cast<std::uint64_t>(dib.BitCount);
  if (dib.RowBytes % 4 != 0 || static_cast<std::uint64_t>(dib.RowBytes) * 8 < bits)
    fuzz::Fault(reader, "rows too short for the width");
  if (dib.Rows.size() != static_cast<std::size_t>(dib.RowBytes) * static_cast<std::size_t>(dib.Height))
    fuzz::Fault(reader, "rows do not match the height");
  if (dib.Rows.size() > input_size) fuzz::Fault(reader, "more pixel bytes than input");
  if (dib.BitCount <= 8 && dib.Palette.size() != (std::size_t{1} << dib.BitCount))
    fuzz::Fault(reader, "colour table does not cover every index");
  // Asking for every pixel lets the sanitizers catch any read past the rows or the palette; the
  // sum and the volatile sink keep the loop from being optimised away.
  unsigned sum = 0;
  for (int y = 0; y < dib.Height; ++y)
    for (int x = 0; x < dib.Width; ++x) {
      const media::Rgb c = dib.Pixel(x, y);
      sum += c.R + c.G + c.B;
    }
  volatile unsigned sink = sum;
  (void)sink;
}

// A reader may fail only with a media::Error whose text matches one of the three allowed
// templates; any other exception aborts as a fault, and crashes are left to the sanitizers.
template <typename Read>
void Run(const char* reader, Read read) {
  try {
    read();
  } catch (const media::Error& error) {
    fuzz::CheckErrorText(reader, error.what(),
                         {media::kDibInvalid, media::kBitcountInvalid, media::kStreamReadError});
  } catch (const std::exception& error) {
    fuzz::Fault(reader, std::string("exception outside media::Error: ") + error.what());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  Run("ReadDib", [&] { CheckWhole("ReadDib", media::ReadDib(bytes), size); });
  // A record whose name is not the expected one gives no picture and is not a fault; only a
  // picture that does read is checked.
  Run("ReadPictureRecord", [&] {
    const std::optional<media::Dib> dib = media::ReadPictureRecord(bytes);
    if (dib) CheckWhole("ReadPictureRecord", *dib, size);
  });
  Run("ReadBmpFile", [&] { CheckWhole("ReadBmpFile", media::ReadBmpFile(bytes), size); });
  return 0;
}
