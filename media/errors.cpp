/*
 * Fills message templates: Format puts a value in place of the first "%d" or "%s", and
 * CheckListIndex raises the list-index error through it.
 */
#include "media/errors.h"

#include <cstring>

namespace media {

namespace {
// Only the first marker is replaced; a template without it comes back unchanged, e.g. index 5
// gives "List index out of bounds (5)".
std::string Replace(const char* templ, const char* marker, const std::string& value) {
  std::string text(templ);
  if (auto at = text.find(marker); at != std::string::npos) text.replace(at, std::strlen(marker), value);
  return text;
}
}  // namespace

std::string Format(const char* templ, int value) { return Replace(templ, "%d", std::to_string(value)); }

std::string Format(const char* templ, const std::string& value) { return Replace(templ, "%s", value); }

void CheckListIndex(int index, int count) {
  if (index < 0 || index >= count) throw Error(Format(kListIndexOutOfBounds, index));
}

}  // namespace media
