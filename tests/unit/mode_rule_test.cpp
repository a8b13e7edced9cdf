/*
 * Tests ChooseDisplayMode, which picks an index from a list of display modes and calls the given
 * function to set it, falling back when setting fails. The table gives the mode it settles on for
 * various lists when every set succeeds; the last test follows its searches when none does.
 */
#include "app/display/mode_rule.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

struct ModeCase {
  const char* what;
  std::vector<DisplayMode> modes;
  std::optional<DisplayMode> expected;
};

class DisplayModeRule : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DisplayModeRule, PicksTheStatedMode) {
  const ModeCase& c = GetParam();
  std::vector<int> tried;
  // The callback records each index tried and reports success, so the first mode offered is the
  // one chosen.
  auto chosen = ChooseDisplayMode(c.modes, ModeRequest{}, [&](int i) {
    tried.push_back(i);
    return true;
  });
  if (!c.expected) {
    EXPECT_FALSE(chosen) << c.what;
    // When no mode qualifies, none may be tried.
    EXPECT_TRUE(tried.empty()) << c.what;
    return;
  }
  ASSERT_TRUE(chosen) << c.what;
  EXPECT_EQ(c.modes[static_cast<std::size_t>(*chosen)], *c.expected) << c.what;
  // With every set succeeding, exactly one try is made.
  EXPECT_EQ(tried.size(), 1u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayModeRule,
    ::testing::Values(
        ModeCase{"exact mode", {{1024, 768, 32}, {800, 600, 32}, {640, 480, 32}}, DisplayMode{800, 600, 32}},
        ModeCase{"1024x768 over 1152x864, larger listed first",
                 {{1152, 864, 32}, {1024, 768, 32}, {640, 480, 32}},
                 DisplayMode{1024, 768, 32}},
        ModeCase{"1024x768 over 1152x864, smaller listed first", {{1024, 768, 32}, {1152, 864, 32}},
                 DisplayMode{1024, 768, 32}},
        ModeCase{"5:4 only: the second search takes it", {{1280, 1024, 32}, {640, 480, 32}},
                 DisplayMode{1280, 1024, 32}},
        ModeCase{"4:3 first even when a 5:4 mode is smaller", {{1600, 1200, 32}, {1280, 1024, 32}},
                 DisplayMode{1600, 1200, 32}},
        ModeCase{"16-bit only fails", {{800, 600, 16}, {1024, 768, 16}}, std::nullopt},
        ModeCase{"never a smaller mode", {{640, 480, 32}, {800, 480, 32}, {720, 600, 32}}, std::nullopt},
        ModeCase{"one wider, one taller: the first stays", {{1280, 720, 32}, {1024, 800, 32}},
                 DisplayMode{1280, 720, 32}},
        ModeCase{"no modes at all", {}, std::nullopt}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return "Case" + std::to_string(info.index); });

TEST(DisplayModeRule, FallsBackWhenSettingFails) {
  // The exact mode is listed but cannot be set; the 4:3 search then offers
  // 800x600 again (the smallest), so the program tries the all-ratio search
  // last and its outcome is final.
  std::vector<DisplayMode> modes{{1024, 768, 32}, {800, 600, 32}};
  std::vector<int> tried;
  // Returning false makes every offered mode fail, so each index offered shows in tried.
  auto chosen = ChooseDisplayMode(modes, ModeRequest{}, [&](int i) {
    tried.push_back(i);
    return false;
  });
  EXPECT_FALSE(chosen);
  EXPECT_EQ(tried, (std::vector<int>{1, 1, 1}));
}

}  // namespace
}  // namespace app
