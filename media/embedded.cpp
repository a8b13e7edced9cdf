#include "media/embedded.h"

#include <algorithm>
#include <string>

#include "media/embedded_raw.h"
#include "media/errors.h"

namespace media {

namespace {

// Undoes cmake/pack_sounds.py for the bytes [from, packed.size()) into to:
// each byte was stored as its difference from a guess, the last byte plus
// half the last step, so the two bytes before from must be unpacked already.
void Unpack(std::span<const std::uint8_t> packed, std::uint8_t* to, std::size_t from = 0) {
  int before = from >= 2 ? to[from - 2] : 0;
  int last = from >= 1 ? to[from - 1] : 0;
  for (std::size_t i = from; i < packed.size(); ++i) {
    const int value = (packed[i] + last + ((last - before) >> 1)) & 0xFF;
    to[i] = static_cast<std::uint8_t>(value);
    before = last;
    last = value;
  }
}

// A packed file whose later part is still to come: its bytes as stored and
// where they unpack to.
struct PendingUnpack {
  std::span<const std::uint8_t> Packed;
  std::uint8_t* To;
  std::size_t From;
};

struct Table {
  std::vector<EmbeddedFile> Files;
  std::vector<PendingUnpack> Pending;
  bool Complete = true;
};

Table& Files() {
  static Table table = [] {
    Table made;
    const std::vector<RawEmbeddedFile> raw = RawEmbeddedFiles();
    std::size_t unpacked_size = 0;
    for (const RawEmbeddedFile& file : raw)
      if (file.Packed) unpacked_size += file.Bytes.size();
    // Like the embedded bytes they stand for, the unpacked clips are never
    // freed: the mixer plays them in place, and may still be playing one
    // while the program exits.
    static std::uint8_t* const unpacked = new std::uint8_t[unpacked_size];
    std::uint8_t* to = unpacked;
    for (const RawEmbeddedFile& file : raw) {
      std::span<const std::uint8_t> bytes = file.Bytes;
      const bool later = file.LaterFrom < bytes.size();
      if (later) made.Complete = false;
      if (file.Packed) {
        Unpack(bytes.first(later ? file.LaterFrom : bytes.size()), to);
        if (later) {
          // Zeros until it comes, as in the joined file.
          std::fill(to + file.LaterFrom, to + bytes.size(), std::uint8_t{0});
          made.Pending.push_back({bytes, to, file.LaterFrom});
        }
        bytes = {to, bytes.size()};
        to += bytes.size();
      }
      made.Files.push_back({file.Path, bytes});
    }
    return made;
  }();
  return table;
}

}  // namespace

std::span<const EmbeddedFile> EmbeddedFiles() { return Files().Files; }

bool EmbeddedFilesComplete() {
  Table& table = Files();
  if (table.Complete || !TakeLaterAssets()) return table.Complete;
  for (const PendingUnpack& p : table.Pending) Unpack(p.Packed, p.To, p.From);
  table.Pending.clear();
  table.Complete = true;
  return true;
}

std::span<const std::uint8_t> Embedded(std::string_view path) {
  auto files = EmbeddedFiles();
  auto it = std::lower_bound(files.begin(), files.end(), path,
                             [](const EmbeddedFile& f, std::string_view p) { return f.Path < p; });
  if (it == files.end() || it->Path != path) throw Error("Embedded file missing: " + std::string(path));
  return it->Bytes;
}

}  // namespace media
