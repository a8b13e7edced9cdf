/*
 * Runs one search pass for ChooseDisplayMode, which calls it with the ratio test and then without:
 * a single walk keeps the last fitting mode that is no larger either way than the one already
 * held.
 */
#include "app/display/mode_rule.h"

#include <cstdint>

namespace app {

std::optional<int> SearchDisplayMode(std::span<const DisplayMode> modes, ModeRequest want, bool same_ratio) {
  std::optional<int> choice;
  for (int i = 0; i < static_cast<int>(modes.size()); ++i) {
    const DisplayMode& m = modes[static_cast<std::size_t>(i)];
    if (choice) {
      const DisplayMode& c = modes[static_cast<std::size_t>(*choice)];
      // Example: with 1024x768 held, 1280x720 is skipped for its width, while a later 1024x768 of
      // the same depth replaces the choice.
      if (m.Width > c.Width || m.Height > c.Height) continue;
    }
    // Exact ratio: cross-multiplied, so no rounding can let 5:4 pass as 4:3.
    if (same_ratio && static_cast<std::int64_t>(m.Width) * want.Height != static_cast<std::int64_t>(m.Height) * want.Width)
      continue;
    if (m.Width < want.Width || m.Height < want.Height) continue;
    if (m.Bits != want.Bits) continue;
    choice = i;
  }
  return choice;
}

}  // namespace app
