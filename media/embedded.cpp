#include "media/embedded.h"

#include <algorithm>
#include <string>

#include "media/embedded_raw.h"
#include "media/errors.h"

namespace media {

namespace {

// Undoes cmake/pack_sounds.py into to: each byte was stored as its
// difference from a guess, the last byte plus half the last step.
void Unpack(std::span<const std::uint8_t> packed, std::uint8_t* to) {
  int before = 0;
  int last = 0;
  for (const std::uint8_t difference : packed) {
    const int value = (difference + last + ((last - before) >> 1)) & 0xFF;
    *to++ = static_cast<std::uint8_t>(value);
    before = last;
    last = value;
  }
}

}  // namespace

std::span<const EmbeddedFile> EmbeddedFiles() {
  static const std::vector<EmbeddedFile> files = [] {
    const std::vector<RawEmbeddedFile> raw = RawEmbeddedFiles();
    std::size_t unpacked_size = 0;
    for (const RawEmbeddedFile& file : raw)
      if (file.Packed) unpacked_size += file.Bytes.size();
    // Like the embedded bytes they stand for, the unpacked clips are never
    // freed: the mixer plays them in place, and may still be playing one
    // while the program exits.
    static std::uint8_t* const unpacked = new std::uint8_t[unpacked_size];
    std::uint8_t* to = unpacked;
    std::vector<EmbeddedFile> out;
    for (const RawEmbeddedFile& file : raw) {
      std::span<const std::uint8_t> bytes = file.Bytes;
      if (file.Packed) {
        Unpack(bytes, to);
        bytes = {to, bytes.size()};
        to += bytes.size();
      }
      out.push_back({file.Path, bytes});
    }
    return out;
  }();
  return files;
}

std::span<const std::uint8_t> Embedded(std::string_view path) {
  auto files = EmbeddedFiles();
  auto it = std::lower_bound(files.begin(), files.end(), path,
                             [](const EmbeddedFile& f, std::string_view p) { return f.Path < p; });
  if (it == files.end() || it->Path != path) throw Error("Embedded file missing: " + std::string(path));
  return it->Bytes;
}

}  // namespace media
