#include "media/embedded.h"

#include <algorithm>
#include <string>

#include "media/errors.h"

namespace media {

std::span<const std::uint8_t> Embedded(std::string_view path) {
  auto files = EmbeddedFiles();
  auto it = std::lower_bound(files.begin(), files.end(), path,
                             [](const EmbeddedFile& f, std::string_view p) { return f.Path < p; });
  if (it == files.end() || it->Path != path) throw Error("Embedded file missing: " + std::string(path));
  return it->Bytes;
}

}  // namespace media
