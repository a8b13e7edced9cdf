// The embedded files as the build put them in, before media/embedded.cpp
// unpacks the clips: the table cmake/Embed.cmake writes for each build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace media {

struct RawEmbeddedFile {
  std::string_view Path;
  std::span<const std::uint8_t> Bytes;
  bool Packed;  // written by cmake/pack_sounds.py
  // Where the part of the file that comes later begins (the web build's
  // second file); at or past the end when all of it is there from the start.
  std::size_t LaterFrom = SIZE_MAX;
};

// Every embedded file, sorted by path; none when the web build's joined
// file did not arrive whole.
std::vector<RawEmbeddedFile> RawEmbeddedFiles();

// A stretch of the joined file that comes later: the bodies of the files
// the program needs only after the intro.
struct LaterRange {
  std::size_t Offset;
  std::size_t Size;
};
// The stretches, by offset; none where every file is there from the start.
std::span<const LaterRange> LaterRanges();
// Copies the later stretches into the joined file once the page has them;
// false until then. True at once where none come later.
bool TakeLaterAssets();

// The web build's joined file of `size` bytes, which the page fetched before
// the program started, now in the program's memory for good; nullptr when
// the page has no such file to give.
const std::uint8_t* JoinedAssets(std::size_t size);

}  // namespace media
