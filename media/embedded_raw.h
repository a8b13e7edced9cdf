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
};

// Every embedded file, sorted by path; none when the web build's joined
// file did not arrive whole.
std::vector<RawEmbeddedFile> RawEmbeddedFiles();

// The web build's joined file of `size` bytes, which the page fetched before
// the program started, now in the program's memory for good; nullptr when
// the page has no such file to give.
const std::uint8_t* JoinedAssets(std::size_t size);

}  // namespace media
