// The asset files built into the program (pictures, clips, fonts), addressed
// by their path below assets/, e.g. "pictures/DXImageList/00-Logo.bmp".
// The raw table is generated at build time by cmake/Embed.cmake.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace media {

struct EmbeddedFile {
  std::string_view Path;
  std::span<const std::uint8_t> Bytes;
};

// Every embedded file, sorted by path.
std::span<const EmbeddedFile> EmbeddedFiles();

// The bytes of one embedded file; throws media::Error naming the path when
// the build did not embed it.
std::span<const std::uint8_t> Embedded(std::string_view path);

// Whether every byte of every file is there. The web build sends the bodies
// of what comes after the intro (the kitchen, the cook, his chatter) in a
// second file: until it has come their pixels and samples read as zeros,
// their headers are there. Asking takes the second file in once the page
// has it; elsewhere everything is there from the start.
bool EmbeddedFilesComplete();

}  // namespace media
