// The embedded files against the committed assets: whatever form the build
// stores them in, the program must read back the very bytes under assets/.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "media/embedded.h"

namespace media {
namespace {

std::vector<std::uint8_t> AssetFile(std::string_view path) {
  std::ifstream in(std::string(BRAMSVIG_ASSETS_DIR) + "/" + std::string(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Embedded, EveryFileIsItsAssetByteForByte) {
  int clips = 0;
  for (const EmbeddedFile& file : EmbeddedFiles()) {
    SCOPED_TRACE(std::string(file.Path));
    const std::vector<std::uint8_t> asset = AssetFile(file.Path);
    ASSERT_FALSE(asset.empty());
    EXPECT_TRUE(std::vector<std::uint8_t>(file.Bytes.begin(), file.Bytes.end()) == asset);
    clips += file.Path.ends_with(".wav");
  }
  EXPECT_EQ(clips, 49);
}

}  // namespace
}  // namespace media
