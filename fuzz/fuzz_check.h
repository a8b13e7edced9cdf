// What the fuzz targets hold a reader to: a bad record ends in a media::Error
// with one of the reader's stored texts; anything else (another exception, a
// crash, a read out of bounds, which the sanitizers catch) is a fault.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace fuzz {

[[noreturn]] inline void Fault(const char* what, const std::string& detail) {
  std::fprintf(stderr, "FAULT: %s: %s\n", what, detail.c_str());
  std::abort();
}

// "Bitcount in invalid (%d)" matches with any whole number in place of %d.
inline bool MatchesTemplate(const std::string& text, const char* templ) {
  const char* marker = std::strstr(templ, "%d");
  if (marker == nullptr) return text == templ;
  const std::size_t head = static_cast<std::size_t>(marker - templ);
  const std::string tail = marker + 2;
  if (text.size() <= head + tail.size() || text.compare(0, head, templ, head) != 0 ||
      text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  const std::string number = text.substr(head, text.size() - head - tail.size());
  std::size_t at = number[0] == '-' ? 1 : 0;
  if (at == number.size()) return false;
  for (; at < number.size(); ++at)
    if (number[at] < '0' || number[at] > '9') return false;
  return true;
}

inline void CheckErrorText(const char* reader, const std::string& text, std::initializer_list<const char*> allowed) {
  for (const char* templ : allowed)
    if (MatchesTemplate(text, templ)) return;
  Fault(reader, "unexpected error text \"" + text + "\"");
}

}  // namespace fuzz
