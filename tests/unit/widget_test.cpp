// The widget layer on its own: captions, fonts, label sizing and clipping,
// slider geometry, and focus rules of the form that the panel does not reach.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/widgets/button.h"
#include "app/widgets/form.h"
#include "app/widgets/label.h"
#include "app/widgets/text.h"
#include "app/widgets/track_bar.h"

namespace {

using namespace app::widgets;

constexpr FontSpec kWindowFont{"fonts/MSSansSerif-Wine.ttf", 0, true, false, false};
constexpr FontSpec kTitleFont{"fonts/LiberationSerif-Bold.ttf", 40, false, true, true};

TEST(WidgetCaption, DoubledAmpersandShowsOnceAndSingleMarkerIsDropped) {
  const std::pair<std::string, std::string> cases[] = {
      {"Stemmer && lyde:", "Stemmer & lyde:"},
      {"Aske && Åse", "Aske & Åse"},
      {"&Afslut", "Afslut"},
      {"a&&&&b", "a&&b"},
      {"trailing&", "trailing"},
      {"", ""},
  };
  for (const auto& [stored, shown] : cases) EXPECT_EQ(DisplayCaption(stored), shown) << stored;
}

class WidgetFonts : public ::testing::Test {
 protected:
  FontLibrary Library;
};

TEST_F(WidgetFonts, WindowFontIsTheCrisp13PixelStrike) {
  const Font font(kWindowFont);
  EXPECT_EQ(font.Height(), 13);
  const TextImage text = font.Render("Upåvirket Idé");
  EXPECT_EQ(text.H, 13);
  EXPECT_GT(text.W, 50);
  for (std::uint8_t c : text.Coverage) ASSERT_TRUE(c == 0 || c == 255) << "bitmap text has no grey edges";
}

TEST_F(WidgetFonts, StoredAutoSizeCaptionsTakeTheirStoredSizes) {
  // The layout stores each auto-sized label at its text's size in the window
  // font, so the right font gives these sizes back.
  const Font font(kWindowFont);
  const std::pair<std::string, Rect> captions[] = {
      {"\"Hygger sig\"", {0, 0, 60, 13}},
      {"Upåvirket", {0, 0, 46, 13}},
      {"Amok", {0, 0, 27, 13}},
      {"Panik", {0, 0, 27, 13}},
  };
  for (const auto& [text, size] : captions) {
    const TextImage image = font.Render(text);
    EXPECT_EQ((Rect{0, 0, image.W, image.H}), size) << text;
  }
  // Wine's look-alike sets Label1's text 3 pixels wider than stored.
  EXPECT_NEAR(font.Render("Brams-hastighed:").W, 78, 3);
}

TEST_F(WidgetFonts, DanishLettersHaveTheirOwnGlyphs) {
  const Font font(kWindowFont);
  const TextImage plain_a = font.Render("a"), ring_a = font.Render("å");
  const TextImage plain_e = font.Render("e"), acute_e = font.Render("é");
  EXPECT_NE(plain_a.Coverage, ring_a.Coverage);
  EXPECT_NE(plain_e.Coverage, acute_e.Coverage);
  // The ring and the accent sit above the x-height: more ink in the top half.
  auto top_ink = [](const TextImage& t) {
    int ink = 0;
    for (int y = 0; y < t.H / 2; ++y)
      for (int x = 0; x < t.W; ++x) ink += t.At(x, y) != 0;
    return ink;
  };
  EXPECT_GT(top_ink(ring_a), top_ink(plain_a));
  EXPECT_GT(top_ink(acute_e), top_ink(plain_e));
  const Font title(kTitleFont);
  EXPECT_NE(title.Render("å").Coverage, title.Render("a").Coverage);
}

TEST_F(WidgetFonts, LabelsSizeToTheirTextOrClipToTheirRectangle) {
  const Font font(kWindowFont);
  const TextImage long_text = font.Render("Programmering: en meget lang tekst");
  const Label sized({10, 10, 5, 5}, long_text, LabelStyle{.AutoSize = true});
  EXPECT_EQ(sized.Bounds(), (Rect{10, 10, long_text.W, 13}));
  const Label clipped({10, 10, 60, 26}, long_text, LabelStyle{.AutoSize = false});
  EXPECT_EQ(clipped.Bounds(), (Rect{10, 10, 60, 26}));

  // Painted through a form: no ink outside the clipped label's rectangle.
  Form form({0, 0, 200, 50}, theme::kBtnFace);
  form.Add<Label>(Rect{10, 10, 60, 26}, long_text, LabelStyle{.AutoSize = false});
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 50, 32, SDL_PIXELFORMAT_RGB888);
  form.Paint(surface);
  const Canvas canvas(surface);
  int inside = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool ink = canvas.Get(x, y) == theme::kWindowText;
      if (ink) {
        EXPECT_TRUE((Rect{10, 10, 60, 26}.Contains({x, y}))) << x << "," << y;
      }
      inside += ink;
    }
  EXPECT_GT(inside, 50);
  // The last column of the rectangle still carries ink: the text runs on
  // past it and is cut, not squeezed.
  int edge = 0;
  for (int y = 10; y < 23; ++y) edge += canvas.Get(69, y) == theme::kWindowText || canvas.Get(68, y) == theme::kWindowText;
  EXPECT_GT(edge, 0);
  SDL_FreeSurface(surface);
}

TEST(WidgetTrackBar, PositionsSpreadEvenlyAndMapBackFromTheirCentres) {
  const TrackBar bar({0, 0, 276, 31}, TrackBar::Settings{});
  EXPECT_EQ(bar.CenterX(1), 13);
  EXPECT_EQ(bar.CenterX(10), 263);
  const Rect channel = bar.ChannelRect();
  EXPECT_EQ(channel.X, bar.ThumbRectAt(1).X);
  EXPECT_EQ(channel.Right(), bar.ThumbRectAt(10).Right());
  for (int p = 1; p <= 10; ++p) {
    EXPECT_EQ(bar.PositionAt(bar.CenterX(p)), p);
    EXPECT_EQ(bar.ThumbRectAt(p).W, 11);
    EXPECT_EQ(bar.ThumbRectAt(p).H, 20);
    if (p > 1) {
      EXPECT_NEAR(bar.CenterX(p) - bar.CenterX(p - 1), 250 / 9.0, 1.0);
    }
  }
  EXPECT_EQ(bar.PositionAt(-100), 1);
  EXPECT_EQ(bar.PositionAt(1000), 10);
  // The channel lies across the thumb's body, the ticks below its point.
  EXPECT_GT(channel.Y, bar.ThumbRect().Y);
  EXPECT_LT(channel.Bottom(), bar.ThumbRect().Bottom() - 5);
}

// The panel's two tab stops: a button (tab order 1) below a slider (2).
std::pair<Button&, TrackBar&> AddButtonAndSlider(Form& form) {
  auto& button = form.Add<Button>(Rect{0, 50, 50, 20}, TextImage{});
  auto& bar = form.Add<TrackBar>(Rect{0, 0, 276, 31}, TrackBar::Settings{});
  button.TabStop = bar.TabStop = true;
  button.TabOrder = 1;
  bar.TabOrder = 2;
  return {button, bar};
}

TEST(WidgetForm, DisablingTheFocusedControlMovesTheFocusOnWithoutNotifying) {
  Form form({0, 0, 300, 100}, theme::kBtnFace);
  auto& button = form.Add<Button>(Rect{0, 0, 50, 20}, TextImage{});
  auto& bar = form.Add<TrackBar>(Rect{0, 40, 276, 31}, TrackBar::Settings{});
  button.TabStop = bar.TabStop = true;
  button.TabOrder = 1;
  bar.TabOrder = 0;  // first in tab order, although added later
  int changes = 0;
  bar.OnChange = [&](int) { ++changes; };
  form.Activate();
  EXPECT_EQ(form.Focus(), &bar);
  // A drag under way ends without a notification when the slider is disabled.
  form.MouseDown({bar.CenterX(5), 50}, 0);
  form.MouseMove({bar.CenterX(7), 50});
  EXPECT_EQ(changes, 1);
  bar.SetEnabled(false);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(bar.Dragging());
  EXPECT_EQ(form.Focus(), &button);
  form.MouseUp({bar.CenterX(7), 50});
  EXPECT_EQ(changes, 1);
  bar.SetEnabled(true);
  EXPECT_EQ(form.Focus(), &button);
  EXPECT_EQ(changes, 1);
}

TEST(WidgetForm, LosingTheWindowFocusEndsADragAndHidesTheFocusUntilActive) {
  Form form({0, 0, 300, 100}, theme::kBtnFace);
  auto [button, bar] = AddButtonAndSlider(form);
  std::vector<int> calls;
  bar.OnChange = [&](int p) { calls.push_back(p); };
  form.Activate();
  ASSERT_EQ(form.Focus(), &button);
  form.MouseDown({bar.CenterX(5), 10}, 0);
  form.MouseMove({bar.CenterX(6), 10});
  ASSERT_EQ(form.Focus(), &bar);
  SDL_Event window{};
  window.type = SDL_WINDOWEVENT;
  window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  form.HandleEvent(window);
  // The closing notification ends the drag; the rest of it goes nowhere.
  EXPECT_EQ(calls, (std::vector<int>{6, 6}));
  EXPECT_EQ(form.Focus(), nullptr);
  form.MouseMove({bar.CenterX(9), 10});
  form.MouseUp({bar.CenterX(9), 10});
  EXPECT_FALSE(form.KeyDown({Key::Right}));
  EXPECT_EQ(calls, (std::vector<int>{6, 6}));
  EXPECT_EQ(bar.Position(), 6);
  // Back again: the slider has its focus back, not the first tab stop.
  window.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  form.HandleEvent(window);
  EXPECT_EQ(form.Focus(), &bar);
}

TEST(WidgetForm, TabGoesRoundThroughTheHostWhenTheHostTakesTheFocus) {
  Form form({0, 0, 300, 100}, theme::kBtnFace);
  auto [button, bar] = AddButtonAndSlider(form);
  form.Activate();
  ASSERT_EQ(form.Focus(), &button);
  // Without a host Tab goes round the two stops.
  form.KeyDown({Key::Tab});
  form.KeyDown({Key::Tab});
  EXPECT_EQ(form.Focus(), &button);
  std::vector<bool> asked;
  form.TabLeaves = [&](bool backwards) {
    asked.push_back(backwards);
    return true;
  };
  // Inside the stops the host is not asked; past the last it takes the focus,
  // and the next Tab comes back to the first stop.
  form.KeyDown({Key::Tab});
  EXPECT_EQ(form.Focus(), &bar);
  EXPECT_TRUE(asked.empty());
  form.KeyDown({Key::Tab});
  EXPECT_EQ(form.Focus(), nullptr);
  EXPECT_FALSE(form.KeyDown({Key::Enter}));
  form.KeyDown({Key::Tab});
  EXPECT_EQ(form.Focus(), &button);
  // Shift+Tab before the first stop leaves too, and comes back to the last.
  form.KeyDown({Key::Tab, /*Shift=*/true});
  EXPECT_EQ(form.Focus(), nullptr);
  form.KeyDown({Key::Tab, /*Shift=*/true});
  EXPECT_EQ(form.Focus(), &bar);
  EXPECT_EQ(asked, (std::vector<bool>{false, true}));
  // A host that declines leaves the round as it was.
  form.TabLeaves = [](bool) { return false; };
  form.KeyDown({Key::Tab});
  EXPECT_EQ(form.Focus(), &button);
}

}  // namespace
