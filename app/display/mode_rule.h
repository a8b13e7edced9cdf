// The rule that picks the display mode for the drawing area: the exact mode
// if the display has it, else the smallest replacement of the same bit depth,
// first among modes of the requested width-to-height ratio, then among all.
// Pure, so it is tested over made-up mode lists.
#pragma once

#include <optional>
#include <span>

namespace app {

struct DisplayMode {
  int Width = 0;
  int Height = 0;
  int Bits = 0;  // bits per pixel as the program counts them (XRGB8888 is 32)
  friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

struct ModeRequest {
  int Width = 800;
  int Height = 600;
  int Bits = 32;
};

// The index in modes (in the display's own order) of the mode to set, or none.
// try_set is called for each candidate the rule would set, in the order the
// rule tries them, and says whether setting it worked; the first success wins.
template <typename TrySet>
std::optional<int> ChooseDisplayMode(std::span<const DisplayMode> modes, ModeRequest want, TrySet try_set);

// The search pass over the list: a mode replaces the current choice only when
// it is neither wider nor taller than it; modes below the request, of other
// bit depths, or (with same_ratio) of another ratio are passed over.
std::optional<int> SearchDisplayMode(std::span<const DisplayMode> modes, ModeRequest want, bool same_ratio);

template <typename TrySet>
std::optional<int> ChooseDisplayMode(std::span<const DisplayMode> modes, ModeRequest want, TrySet try_set) {
  for (int i = 0; i < static_cast<int>(modes.size()); ++i) {
    const DisplayMode& m = modes[static_cast<std::size_t>(i)];
    if (m.Width == want.Width && m.Height == want.Height && m.Bits == want.Bits) {
      if (try_set(i)) return i;
      break;
    }
  }
  if (auto ratio_pick = SearchDisplayMode(modes, want, true); ratio_pick && try_set(*ratio_pick)) return ratio_pick;
  // The second search's outcome is final.
  if (auto any_pick = SearchDisplayMode(modes, want, false); any_pick && try_set(*any_pick)) return any_pick;
  return std::nullopt;
}

}  // namespace app
