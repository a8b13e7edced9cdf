// libFuzzer target for the WAVE reader: a clip that reads holds no more bytes
// than its block, and its format block decodes when it is long enough.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "fuzz/fuzz_check.h"
#include "media/errors.h"
#include "media/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const media::Wave wave = media::ReadWave(std::span<const std::uint8_t>(data, size));
    if (wave.Format.size() + wave.Samples.size() > size) fuzz::Fault("ReadWave", "more bytes than the block");
    if (size == 0 && !wave.Empty()) fuzz::Fault("ReadWave", "an empty block gives a clip");
    media::WaveFormat format;
    if (wave.DecodeFormat(format) != (wave.Format.size() >= 16)) fuzz::Fault("ReadWave", "format block misread");
  } catch (const media::Error& error) {
    fuzz::CheckErrorText("ReadWave", error.what(), {media::kWaveInvalid, media::kStreamReadError});
  } catch (const std::exception& error) {
    fuzz::Fault("ReadWave", std::string("exception outside media::Error: ") + error.what());
  }
  return 0;
}
