// The rendered panel against the stored layout: a few pixels of each control
// rectangle, the greyed slider, the focus rectangles and the captions'
// colours and places.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/panel.h"
#include "panel_input.h"

namespace {

using app::ControlPanel;
using namespace panel_test;

struct Rgb {
  int R, G, B;
  friend bool operator==(const Rgb&, const Rgb&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.R << "," << c.G << "," << c.B << ")";
  }
};

constexpr Rgb kFace{192, 192, 192}, kWhite{255, 255, 255}, kGrey{128, 128, 128}, kBlack{0, 0, 0};
constexpr Rgb kFocusDot{63, 63, 63};  // the face colour inverted
constexpr Rgb kRed{255, 0, 0}, kNavy{0, 0, 128}, kGreen{0, 128, 0};

struct Box {
  int X, Y, W, H;
};

class PanelPixels : public ::testing::Test {
 protected:
  PanelPixels() { Panel.Activate(); }
  ~PanelPixels() override { SDL_FreeSurface(Surface); }

  void Render() { Panel.Draw(Surface); }
  void Feed(const std::vector<Input>& inputs) {
    for (const Input& in : inputs) {
      const SDL_Event e = ToEvent(in);
      Panel.HandleEvent(e);
    }
  }
  Rgb At(int x, int y) const {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(Surface->pixels) + y * Surface->pitch);
    const Uint32 v = row[x];
    return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
  }
  // The smallest rectangle holding every pixel of colour `c` within `area`.
  std::optional<Box> Extent(Rgb c, Box area) const {
    int left = area.X + area.W, top = area.Y + area.H, right = -1, bottom = -1;
    for (int y = area.Y; y < area.Y + area.H; ++y)
      for (int x = area.X; x < area.X + area.W; ++x)
        if (At(x, y) == c) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (right < 0) return std::nullopt;
    return Box{left, top, right - left + 1, bottom - top + 1};
  }

  ControlPanel Panel{{[](int) {}, [] {}}};
  SDL_Surface* Surface =
      SDL_CreateRGBSurfaceWithFormat(0, ControlPanel::kWidth, ControlPanel::kHeight, 32, SDL_PIXELFORMAT_RGB888);
};

TEST_F(PanelPixels, QuitButtonWithFocusShowsTheDefaultFrameAndTheDottedFocusRectangle) {
  Render();
  // Button2 at (5, 570), 131 x 25: black default frame, then the raised bevel.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{5, 570}, {135, 570}, {5, 594}, {135, 594}, {70, 570}, {70, 594}})
    EXPECT_EQ(At(x, y), kBlack) << x << "," << y;
  EXPECT_EQ(At(6, 571), kWhite);
  EXPECT_EQ(At(70, 571), kWhite);
  EXPECT_EQ(At(134, 580), kBlack);
  EXPECT_EQ(At(133, 580), kGrey);
  EXPECT_EQ(At(70, 592), kGrey);
  EXPECT_EQ(At(4, 580), kFace);
  EXPECT_EQ(At(136, 580), kFace);
  // The focus rectangle, 4 pixels in: every other pixel along its edges.
  for (int x = 12; x < 40; ++x) EXPECT_EQ(At(x, 574), (x + 574) % 2 == 0 ? kFocusDot : kFace) << x;
  for (int y = 576; y < 589; ++y) EXPECT_EQ(At(9, y), (9 + y) % 2 == 0 ? kFocusDot : kFace) << y;
  // The caption "Afslut", centred.
  const auto caption = Extent(kBlack, {12, 575, 118, 15});
  ASSERT_TRUE(caption);
  EXPECT_NEAR(caption->X + caption->W / 2.0, 5 + 131 / 2.0, 2.0);
}

TEST_F(PanelPixels, QuitButtonWithoutFocusHasOnlyTheBevel) {
  Panel.SetTrackBarEnabled(true);
  Feed({Down(SDLK_TAB), Up(SDLK_TAB)});
  Render();
  EXPECT_EQ(At(5, 570), kWhite);
  EXPECT_EQ(At(135, 594), kBlack);
  EXPECT_EQ(At(134, 593), kGrey);
  for (int x = 12; x < 40; ++x) EXPECT_EQ(At(x, 574), kFace) << x;
}

TEST_F(PanelPixels, DisabledSliderHasTheGreyDitheredThumbAtPosition5) {
  Render();
  // TrackBar at (5, 25): the thumb at 5 is 11 wide around x 129, from y 29.
  int white = 0, face = 0;
  for (int y = 31; y < 42; ++y)
    for (int x = 126; x < 132; ++x) {
      const Rgb c = At(x, y);
      EXPECT_TRUE(c == kWhite || c == kFace) << x << "," << y;
      (c == kWhite ? white : face)++;
      EXPECT_NE(At(x + 1, y), c) << "dither at " << x << "," << y;
    }
  EXPECT_EQ(white, face);
  // Its raised edges, and the point down to a tip at y 48.
  EXPECT_EQ(At(124, 35), kWhite);
  EXPECT_EQ(At(134, 35), kBlack);
  EXPECT_EQ(At(133, 35), kGrey);
  EXPECT_EQ(At(129, 48), kBlack);
  EXPECT_EQ(At(129, 49), kFace);
  // No focus rectangle around a disabled slider.
  for (int x = 6; x < 30; ++x) EXPECT_EQ(At(x, 25), kFace) << x;
}

TEST_F(PanelPixels, EnabledSliderHasAPlainThumbAndFocusShowsAroundIt) {
  Panel.SetTrackBarEnabled(true);
  Feed({Down(SDLK_TAB), Up(SDLK_TAB), Down(SDLK_END), Up(SDLK_END)});
  Render();
  // The thumb now stands at 10, around x 268; plain face inside.
  for (int y = 31; y < 42; ++y)
    for (int x = 265; x < 271; ++x) EXPECT_EQ(At(x, y), kFace) << x << "," << y;
  EXPECT_EQ(At(263, 35), kWhite);
  EXPECT_EQ(At(273, 35), kBlack);
  // Where it stood before, the channel's white inside shows again.
  EXPECT_EQ(At(129, 35), kWhite);
  // The focus rectangle runs round the whole control (5, 25, 276 x 31).
  for (int x = 6; x < 30; ++x) EXPECT_EQ(At(x, 25), (x + 25) % 2 == 0 ? kFocusDot : kFace) << x;
  for (int y = 27; y < 54; ++y) EXPECT_EQ(At(280, y), (280 + y) % 2 == 0 ? kFocusDot : kFace) << y;
}

TEST_F(PanelPixels, SliderChannelAndEndTicks) {
  Render();
  // The sunken channel with its white inside, across the slider.
  EXPECT_EQ(At(60, 31), kFace);
  EXPECT_EQ(At(60, 32), kGrey);
  EXPECT_EQ(At(60, 33), kBlack);
  for (int y = 34; y <= 37; ++y) EXPECT_EQ(At(60, y), kWhite) << y;
  EXPECT_EQ(At(60, 39), kWhite);
  EXPECT_EQ(At(60, 40), kFace);
  EXPECT_EQ(At(13, 35), kGrey);
  EXPECT_EQ(At(273, 35), kWhite);
  // Tick marks below it at the two ends only, under positions 1 and 10.
  for (int y = 51; y <= 53; ++y) {
    EXPECT_EQ(At(18, y), kBlack) << y;
    EXPECT_EQ(At(268, y), kBlack) << y;
  }
  const auto ticks = Extent(kBlack, {6, 49, 274, 6});
  ASSERT_TRUE(ticks);
  EXPECT_EQ(ticks->X, 18);
  EXPECT_EQ(ticks->W, 268 - 18 + 1);
  EXPECT_EQ(At(129, 52), kFace);
}

TEST_F(PanelPixels, GroupBoxesHaveEtchedFramesAtTheirStoredRectangles) {
  Render();
  const Box boxes[] = {{20, 205, 246, 236}, {55, 90, 185, 56}, {65, 495, 151, 46}};
  for (const Box& b : boxes) {
    SCOPED_TRACE(::testing::Message() << "box at " << b.X << "," << b.Y);
    const int mid_y = b.Y + b.H / 2;
    const int mid_x = b.X + b.W - 20;  // clear of the caption
    EXPECT_EQ(At(b.X - 1, mid_y), kFace);
    EXPECT_EQ(At(b.X, mid_y), kGrey);
    EXPECT_EQ(At(b.X + 1, mid_y), kWhite);
    EXPECT_EQ(At(b.X + 2, mid_y), kFace);
    EXPECT_EQ(At(b.X + b.W - 2, mid_y), kGrey);
    EXPECT_EQ(At(b.X + b.W - 1, mid_y), kWhite);
    EXPECT_EQ(At(b.X + b.W, mid_y), kFace);
    EXPECT_EQ(At(mid_x, b.Y + 5), kGrey);  // through the caption's middle
    EXPECT_EQ(At(mid_x, b.Y + 6), kWhite);
    EXPECT_EQ(At(mid_x, b.Y + b.H - 2), kGrey);
    EXPECT_EQ(At(mid_x, b.Y + b.H - 1), kWhite);
    EXPECT_EQ(At(mid_x, b.Y + b.H), kFace);
    // The caption at the top-left, on the face colour over the frame.
    const auto caption = Extent(kBlack, {b.X + 2, b.Y, 90, 13});
    ASSERT_TRUE(caption);
    EXPECT_GE(caption->X, b.X + 8);
    EXPECT_LE(caption->X, b.X + 10);
    EXPECT_EQ(At(b.X + 8, b.Y + 5), kFace);
  }
}

TEST_F(PanelPixels, CaptionsStandInTheirStoredPlacesAndColours) {
  Render();
  // Label6, the credits title: red, centred in (30, 225, 226 x 51).
  const auto title = Extent(kRed, {0, 0, ControlPanel::kWidth, ControlPanel::kHeight});
  ASSERT_TRUE(title);
  EXPECT_GE(title->X, 30);
  EXPECT_LE(title->X + title->W, 30 + 226);
  EXPECT_GE(title->Y, 225);
  EXPECT_LE(title->Y + title->H, 225 + 51);
  EXPECT_NEAR(title->X + title->W / 2.0, 30 + 226 / 2.0, 1.5);
  EXPECT_GT(title->H, 30);  // 40-pixel letters with their underline
  // Label11, "BETA 0.9": navy, from (85, 105), 20-point.
  const auto version = Extent(kNavy, {0, 0, ControlPanel::kWidth, ControlPanel::kHeight});
  ASSERT_TRUE(version);
  EXPECT_GE(version->X, 85);
  EXPECT_LE(version->X, 88);
  EXPECT_GE(version->Y, 105);
  EXPECT_LE(version->Y + version->H, 105 + 32);
  EXPECT_GE(version->H, 18);
  EXPECT_LE(version->X + version->W, 55 + 185 - 2);
  // Label12, the web address: green, 13-pixel font, from (95, 515).
  const auto web = Extent(kGreen, {0, 0, ControlPanel::kWidth, ControlPanel::kHeight});
  ASSERT_TRUE(web);
  EXPECT_GE(web->X, 95);
  EXPECT_LE(web->X, 97);
  EXPECT_GE(web->Y, 515);
  EXPECT_LE(web->Y + web->H, 515 + 13);
  EXPECT_LE(web->X + web->W, 65 + 151 - 2);
  // The black captions in the window font: Label1 and the mood captions in
  // their row 4 pixels below the slider, each starting at its stored left.
  const Box rows[] = {{10, 5, 100, 13}, {10, 60, 60, 13}, {100, 60, 60, 13}, {180, 60, 40, 13}, {250, 60, 34, 13}};
  for (const Box& r : rows) {
    const auto text = Extent(kBlack, r);
    ASSERT_TRUE(text) << r.X << "," << r.Y;
    EXPECT_LE(text->X, r.X + 1) << r.X << "," << r.Y;
    EXPECT_LE(text->Y + text->H, r.Y + 13) << r.X << "," << r.Y;
  }
  // The credits lines stay inside their label rectangles.
  const Box credits[] = {{45, 290, 111, 26}, {70, 315, 111, 26}, {145, 340, 111, 26}, {45, 365, 156, 26}};
  for (const Box& r : credits) {
    const auto text = Extent(kBlack, {r.X - 5, r.Y - 3, r.W + 10, r.H + 3});
    ASSERT_TRUE(text) << r.X << "," << r.Y;
    EXPECT_GE(text->X, r.X);
    EXPECT_LE(text->X, r.X + 1);
    EXPECT_LE(text->X + text->W, r.X + r.W);
  }
}

}  // namespace
