// The error type of the media layer and the message texts it raises. Errors
// carry their finished text; the application's error box shows it.
#pragma once

#include <stdexcept>
#include <string>

namespace media {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "List index out of bounds (%d)" for any index outside 0..count-1.
void CheckListIndex(int index, int count);

// Fills the first %d or %s of a stored message template.
std::string Format(const char* templ, int value);
std::string Format(const char* templ, const std::string& value);

inline constexpr const char* kListIndexOutOfBounds = "List index out of bounds (%d)";
inline constexpr const char* kDibInvalid = "DIB is invalid";
inline constexpr const char* kBitcountInvalid = "Bitcount in invalid (%d)";
inline constexpr const char* kWaveInvalid = "Wave is invalid";
inline constexpr const char* kStreamReadError = "Stream read error";
inline constexpr const char* kCannotBeMade = "%s cannot be made";
inline constexpr const char* kNotMade = "%s not made";

}  // namespace media
