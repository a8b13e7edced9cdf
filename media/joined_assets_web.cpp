// The page fetches bramsvig.data alongside the program (web/load.js) and
// keeps it as Module.bramsvigAssets (its bytes, and their size); the first
// look at the embedded files takes it into the program's memory, and the
// page lets its copy go.
#include <emscripten.h>

#include "media/embedded_raw.h"

EM_JS(double, bramsvig_joined_size, (), {
  const joined = Module.bramsvigAssets;
  return joined ? joined.size : -1;
});

EM_JS(void, bramsvig_take_joined, (std::uint8_t* to), {
  HEAPU8.set(Module.bramsvigAssets.bytes, to);
  Module.bramsvigAssets = null;
});

namespace media {

const std::uint8_t* JoinedAssets(std::size_t size) {
  if (bramsvig_joined_size() != static_cast<double>(size)) return nullptr;
  // Like bytes built into the program, they stay for its whole run.
  auto* joined = new std::uint8_t[size];
  bramsvig_take_joined(joined);
  return joined;
}

}  // namespace media
