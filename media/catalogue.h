// The stored catalogue of the program's pictures and clips: which list holds
// which item at which index, with its name, flags and key colour, and where
// its bytes lie among the embedded assets. Declared once here and read by the
// lists, the tests and the tools.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace media {

// Colours are stored as 0x00BBGGRR, red in the low byte.
using Color = std::uint32_t;
inline constexpr Color kKeyMagenta = 8065246;   // (222, 16, 123): ground of every sprite but the knife
inline constexpr Color kKeyKnife = 8001503;     // (223, 23, 122): the knife's own ground
inline constexpr Color kClWhite = 16777215;     // the logo's ground
inline constexpr Color kKeyBackdrop = 14785052; // (28, 154, 225): stored for the backdrops, never used as a key

constexpr std::uint8_t Red(Color c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t Green(Color c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t Blue(Color c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

struct PictureEntry {
  std::string_view Name;   // empty for the right-arm frames
  int Width;               // as catalogued; the file must agree
  int Height;
  int BitCount;
  bool Transparent;
  Color TransparentColor;
};

struct ImageListCatalogue {
  std::string_view ListName;  // "DXImageList", "DXImageListParts", "DXImageListHArm"
  std::span<const PictureEntry> Items;
};

struct ClipEntry {
  std::string_view Name;
  int SampleBytes;  // N: the clip's sample count, 8-bit mono at 22050 Hz
};

struct WaveListCatalogue {
  std::string_view ListName;  // "DXWaveList", "DXWaveListVelkommen"
  std::span<const ClipEntry> Items;
};

const ImageListCatalogue& DXImageListCatalogue();
const ImageListCatalogue& DXImageListPartsCatalogue();
const ImageListCatalogue& DXImageListHArmCatalogue();
const WaveListCatalogue& DXWaveListCatalogue();
const WaveListCatalogue& DXWaveListVelkommenCatalogue();

// Path of an item's file below assets/: "pictures/<list>/<NN>-<Name>.bmp"
// (right-arm frames "pictures/DXImageListHArm/<NN>.bmp") and
// "sounds/<list>/<NN>-<Name>.wav".
std::string PicturePath(const ImageListCatalogue& list, int index);
std::string ClipPath(const WaveListCatalogue& list, int index);

}  // namespace media
