// The page fetches bramsvig.data alongside the program (web/load.js) and
// keeps it as Module.bramsvigAssets (its bytes, and their size); the first
// look at the embedded files takes it into the program's memory, and the
// page lets its copy go. It is the joined file without the later stretches
// (cmake/join_assets.py), which come as bramsvig-later.data
// (Module.bramsvigLater) and go into their places when the program asks for
// them; until then they read as zeros.
#include <emscripten.h>

#include <cstring>

#include "media/embedded_raw.h"

// The size of the first file or of the later one as the page handed it
// over; -1 while it has not.
EM_JS(double, bramsvig_handed_size, (bool later), {
  const file = later ? Module.bramsvigLater : Module.bramsvigAssets;
  return file ? file.size : -1;
});

// Puts the file's bytes around the count later stretches (offset and size
// pairs at later) of the joined file at to.
EM_JS(void, bramsvig_take_joined, (std::uint8_t* to, const media::LaterRange* later, int count), {
  const bytes = Module.bramsvigAssets.bytes;
  let from = 0;
  let at = 0;
  for (let i = 0; i < count; ++i) {
    const offset = HEAPU32[(later >> 2) + 2 * i];
    HEAPU8.set(bytes.subarray(from, from + offset - at), to + at);
    from += offset - at;
    at = offset + HEAPU32[(later >> 2) + 2 * i + 1];
  }
  HEAPU8.set(bytes.subarray(from), to + at);
  Module.bramsvigAssets = null;
});

// Puts the later file's stretches into their places in the joined file at to.
EM_JS(void, bramsvig_take_later, (std::uint8_t* to, const media::LaterRange* later, int count), {
  const bytes = Module.bramsvigLater.bytes;
  let from = 0;
  for (let i = 0; i < count; ++i) {
    const size = HEAPU32[(later >> 2) + 2 * i + 1];
    HEAPU8.set(bytes.subarray(from, from + size), to + HEAPU32[(later >> 2) + 2 * i]);
    from += size;
  }
  Module.bramsvigLater = null;
});

namespace media {

namespace {

static_assert(sizeof(LaterRange) == 8 && sizeof(std::size_t) == 4, "the page reads the stretches as 32-bit pairs");

std::uint8_t* g_joined = nullptr;

std::size_t LaterSize() {
  std::size_t size = 0;
  for (const LaterRange& r : LaterRanges()) size += r.Size;
  return size;
}

}  // namespace

const std::uint8_t* JoinedAssets(std::size_t size) {
  const std::span<const LaterRange> later = LaterRanges();
  if (bramsvig_handed_size(false) != static_cast<double>(size - LaterSize())) return nullptr;
  // Like bytes built into the program, they stay for its whole run.
  g_joined = new std::uint8_t[size];
  for (const LaterRange& r : later) std::memset(g_joined + r.Offset, 0, r.Size);
  bramsvig_take_joined(g_joined, later.data(), static_cast<int>(later.size()));
  return g_joined;
}

bool TakeLaterAssets() {
  const std::span<const LaterRange> later = LaterRanges();
  if (g_joined == nullptr || bramsvig_handed_size(true) != static_cast<double>(LaterSize())) return false;
  bramsvig_take_later(g_joined, later.data(), static_cast<int>(later.size()));
  return true;
}

}  // namespace media
