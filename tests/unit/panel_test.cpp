// The control panel driven as a user would: SDL key and mouse events in
// window pixels, against the calls of TrackBarChange and Button2Click and the
// scene's StepPeriod and FrameCount that those calls leave behind.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/panel.h"
#include "panel_input.h"
#include "scene_fakes.h"

namespace {

using app::ControlPanel;
using namespace panel_test;
using Focus = ControlPanel::FocusedControl;

// Where the stored layout puts things, in window pixels. The slider is at
// (5, 25), 276 x 31; its ten thumb positions are spread evenly with the
// thumb centres from x 18 (position 1) to x 268 (position 10).
int ThumbX(int position) { return 5 + 13 + (2 * (position - 1) * 250 + 9) / 18; }
constexpr int kThumbY = 35;   // through the thumb's body and the channel
constexpr int kButtonX = 70;  // the quit button: (5, 570), 131 x 25
constexpr int kButtonY = 582;

// The scene enables the panel's own slider when its intro ends.
class PanelSlider : public scene::SpeedSlider {
 public:
  void SetEnabled(bool enabled) override { Panel->SetTrackBarEnabled(enabled); }
  ControlPanel* Panel = nullptr;
};

// The real scene (on recording fakes) wired to a real panel, as in TForm1.
struct PanelRig {
  std::vector<scene_test::Event> Log;
  scene_test::FakeArea Area{Log};
  scene_test::FakeImageList List{media::DXImageListCatalogue(), Log};
  scene_test::FakeImageList Parts{media::DXImageListPartsCatalogue(), Log};
  scene_test::FakeImageList HArm{media::DXImageListHArmCatalogue(), Log};
  scene_test::FakeWaveList Waves{media::DXWaveListCatalogue(), Log};
  scene_test::FakeWaveList Velkommen{media::DXWaveListVelkommenCatalogue(), Log};
  PanelSlider Slider;
  scene::Scene Scene{{Area, List, Parts, HArm, Waves, Velkommen, Slider}};

  std::vector<int> Calls;  // positions passed to TrackBarChange
  int Clicks = 0;          // calls of Button2Click
  ControlPanel Panel{{[this](int position) {
                        Calls.push_back(position);
                        Scene.TrackBarChange(position);
                      },
                      [this] { ++Clicks; }}};

  PanelRig() {
    Slider.Panel = &Panel;
    Scene.FormCreate(1);
    Panel.Activate();
  }

  void RunIntro() {
    while (Scene.State().IntroRunning) Scene.DXTimerTimer();
  }

  void Feed(const std::vector<Input>& inputs) {
    for (const Input& in : inputs) {
      if (in.What == Input::Tick) {
        Panel.Tick(in.Time);
      } else {
        const SDL_Event e = ToEvent(in);
        Panel.HandleEvent(e);
      }
    }
  }
};

struct NotificationCase {
  std::string Name;
  bool AfterIntro;  // the slider is enabled
  bool TabToSlider;  // Tab first, so keys go to the slider
  std::vector<Input> Inputs;
  std::vector<int> Calls;
  int Position;
};

void PrintTo(const NotificationCase& c, std::ostream* os) { *os << c.Name; }

class SliderNotifications : public ::testing::TestWithParam<NotificationCase> {};

TEST_P(SliderNotifications, CallsTrackBarChangeExactlyAsTheSliderNotifies) {
  const NotificationCase& c = GetParam();
  PanelRig rig;
  if (c.AfterIntro) rig.RunIntro();
  ASSERT_EQ(rig.Panel.TrackBarEnabled(), c.AfterIntro);
  const int step_period_before = rig.Scene.State().StepPeriod;
  ASSERT_EQ(step_period_before, 5);
  if (c.TabToSlider) rig.Feed({Down(SDLK_TAB), Up(SDLK_TAB)});

  rig.Feed(c.Inputs);

  EXPECT_EQ(rig.Calls, c.Calls);
  EXPECT_EQ(rig.Panel.TrackBarPosition(), c.Position);
  EXPECT_EQ(rig.Clicks, 0);
  if (c.Calls.empty()) {
    EXPECT_EQ(rig.Scene.State().StepPeriod, step_period_before);
  } else {
    EXPECT_EQ(rig.Scene.State().StepPeriod, 11 - c.Calls.back());
    EXPECT_EQ(rig.Scene.State().FrameCount, 0);
  }
}

const int kT = 1000;  // time of the mouse press in the paging cases

INSTANTIATE_TEST_SUITE_P(
    Panel, SliderNotifications,
    ::testing::Values(
        // Mouse on the thumb.
        NotificationCase{"PressAndReleaseOnThumbAt5Gives6", true, false,
                         {Press(ThumbX(5), kThumbY), Release(ThumbX(5), kThumbY)}, {5, 5}, 5},
        NotificationCase{"PressOnThumbEdgeWithoutMovingKeepsPosition", true, false,
                         {Press(ThumbX(5) + 4, kThumbY + 8), Release(ThumbX(5) + 4, kThumbY + 8)}, {5, 5}, 5},
        NotificationCase{"DragCallsForEachThumbMoveAndTwiceAtRelease", true, false,
                         {Press(ThumbX(5), kThumbY), Move(ThumbX(5) + 3, kThumbY), Move(ThumbX(6), kThumbY),
                          Move(ThumbX(7), kThumbY + 30), Move(ThumbX(7) + 2, kThumbY), Release(ThumbX(7) + 2, kThumbY)},
                         {6, 7, 7, 7}, 7},
        NotificationCase{"DragBackAndForthFollowsThumb", true, false,
                         {Press(ThumbX(5), kThumbY), Move(ThumbX(4), kThumbY), Move(ThumbX(5), kThumbY),
                          Release(ThumbX(5), kThumbY)},
                         {4, 5, 5, 5}, 5},
        NotificationCase{"DragKeepsTheGrabOffset", true, false,
                         {Press(ThumbX(5) - 4, kThumbY), Move(ThumbX(8) - 4, kThumbY), Release(ThumbX(8) - 4, kThumbY)},
                         {8, 8, 8}, 8},
        NotificationCase{"DragPastTheEndsStopsAt1And10", true, false,
                         {Press(ThumbX(5), kThumbY), Move(700, kThumbY), Move(790, 300), Release(790, 300),
                          Press(ThumbX(10), kThumbY), Move(-40, kThumbY), Release(-40, kThumbY)},
                         {10, 10, 10, 1, 1, 1}, 1},
        // Mouse beside the thumb: one page towards the click, then the end.
        NotificationCase{"ClickLeftOfThumbPagesDown", true, false,
                         {Press(ThumbX(2), kThumbY), Release(ThumbX(2), kThumbY)}, {3, 3}, 3},
        NotificationCase{"ClickRightOfThumbPagesUp", true, false,
                         {Press(ThumbX(9), kThumbY), Release(ThumbX(9), kThumbY)}, {7, 7}, 7},
        NotificationCase{"ClickBelowChannelAlsoPages", true, false,
                         {Press(ThumbX(9), 25 + 28), Release(ThumbX(9), 25 + 28)}, {7, 7}, 7},
        NotificationCase{"HeldClickRepeatsPagesUntilThumbReachesPointer", true, false,
                         {Press(ThumbX(10), kThumbY, kT), At(kT + 100), At(kT + 399), At(kT + 400), At(kT + 450),
                          At(kT + 500), At(kT + 600), At(kT + 700), Release(ThumbX(10), kThumbY)},
                         {7, 9, 10, 10}, 10},
        NotificationCase{"HeldClickStopsWhenThumbPassesPointer", true, false,
                         {Press(ThumbX(6), kThumbY, kT), At(kT + 400), At(kT + 500), Release(ThumbX(6), kThumbY)},
                         {7, 7}, 7},
        NotificationCase{"ClickBesideThumbAtTheEndOnlyCloses", true, false,
                         {Press(ThumbX(5), kThumbY), Move(790, kThumbY), Release(790, kThumbY),
                          Press(ThumbX(10) + 7, kThumbY), Release(ThumbX(10) + 7, kThumbY)},
                         {10, 10, 10, 10}, 10},
        // Keys: a step at the press, the closing notification at the release.
        NotificationCase{"RightKeySteps", true, true, {Down(SDLK_RIGHT), Up(SDLK_RIGHT)}, {6, 6}, 6},
        NotificationCase{"DownKeySteps", true, true, {Down(SDLK_DOWN), Up(SDLK_DOWN)}, {6, 6}, 6},
        NotificationCase{"LeftKeySteps", true, true, {Down(SDLK_LEFT), Up(SDLK_LEFT)}, {4, 4}, 4},
        NotificationCase{"UpKeySteps", true, true, {Down(SDLK_UP), Up(SDLK_UP)}, {4, 4}, 4},
        NotificationCase{"PageUpPagesDown", true, true, {Down(SDLK_PAGEUP), Up(SDLK_PAGEUP)}, {3, 3}, 3},
        NotificationCase{"PageDownPagesUp", true, true, {Down(SDLK_PAGEDOWN), Up(SDLK_PAGEDOWN)}, {7, 7}, 7},
        NotificationCase{"HomeGoesTo1", true, true, {Down(SDLK_HOME), Up(SDLK_HOME)}, {1, 1}, 1},
        NotificationCase{"EndGoesTo10", true, true, {Down(SDLK_END), Up(SDLK_END)}, {10, 10}, 10},
        NotificationCase{"AutoRepeatStepsEachTime", true, true,
                         {Down(SDLK_RIGHT), Repeat(SDLK_RIGHT), Repeat(SDLK_RIGHT), Up(SDLK_RIGHT)}, {6, 7, 8, 8}, 8},
        NotificationCase{"PageStopsAtTheEnd", true, true,
                         {Down(SDLK_PAGEUP), Up(SDLK_PAGEUP), Down(SDLK_PAGEUP), Up(SDLK_PAGEUP), Down(SDLK_PAGEUP),
                          Up(SDLK_PAGEUP)},
                         {3, 3, 1, 1, 1}, 1},
        NotificationCase{"KeyThatCannotMoveOnlyCloses", true, true,
                         {Down(SDLK_END), Up(SDLK_END), Down(SDLK_RIGHT), Up(SDLK_RIGHT)}, {10, 10, 10}, 10},
        // The wheel: a step per notch, up and left towards "Hygger sig" as
        // the keys go, then the closing notification; over the slider or
        // wherever the pointer is while the slider has the focus.
        NotificationCase{"WheelDownOverTheSliderSteps", true, false, {Wheel(ThumbX(2), kThumbY, -1)}, {6, 6}, 6},
        NotificationCase{"WheelUpOverTheSliderSteps", true, false, {Wheel(ThumbX(9), kThumbY, 1)}, {4, 4}, 4},
        NotificationCase{"WheelRightAndLeftStep", true, false,
                         {Wheel(ThumbX(5), kThumbY, 0, 1), Wheel(ThumbX(5), kThumbY, 0, -2)}, {6, 6, 5, 4, 4}, 4},
        NotificationCase{"WheelStepsOncePerNotch", true, false, {Wheel(ThumbX(5), kThumbY, -3)}, {6, 7, 8, 8}, 8},
        NotificationCase{"NaturalScrollingCountsTheWheelsOwnWay", true, false,
                         {Wheel(ThumbX(5), kThumbY, -1, 0, true)}, {6, 6}, 6},
        NotificationCase{"WheelStopsAtTheEnd", true, false, {Wheel(ThumbX(5), kThumbY, 30)}, {4, 3, 2, 1, 1}, 1},
        NotificationCase{"WheelGoesToTheFocusedSlider", true, true, {Wheel(kButtonX, kButtonY, -1)}, {6, 6}, 6},
        NotificationCase{"WheelAwayFromAnUnfocusedSliderDoesNothing", true, false,
                         {Wheel(kButtonX, kButtonY, -1), Wheel(150, 300, 1)}, {}, 5},
        NotificationCase{"WheelWaitsForADragToEnd", true, false,
                         {Press(ThumbX(5), kThumbY), Wheel(ThumbX(5), kThumbY, -1), Release(ThumbX(5), kThumbY)},
                         {5, 5}, 5},
        NotificationCase{"EnterEscapeAndOtherKeysDoNothing", true, true,
                         {Down(SDLK_RETURN), Up(SDLK_RETURN), Down(SDLK_ESCAPE), Up(SDLK_ESCAPE), Down(SDLK_SPACE),
                          Up(SDLK_SPACE), Down(SDLK_a), Up(SDLK_a)},
                         {}, 5},
        NotificationCase{"KeysGoToTheButtonUntilTheSliderHasFocus", true, false,
                         {Down(SDLK_RIGHT), Up(SDLK_RIGHT), Down(SDLK_HOME), Up(SDLK_HOME)}, {}, 5},
        // Nothing while disabled, whatever the input.
        NotificationCase{"NothingWhileDisabled", false, true,
                         {Press(ThumbX(5), kThumbY), Move(ThumbX(8), kThumbY), Release(ThumbX(8), kThumbY),
                          Press(ThumbX(9), kThumbY, kT), At(kT + 400), At(kT + 500), Release(ThumbX(9), kThumbY),
                          Down(SDLK_RIGHT), Up(SDLK_RIGHT), Down(SDLK_END), Up(SDLK_END), Down(SDLK_PAGEUP),
                          Up(SDLK_PAGEUP), Wheel(ThumbX(5), kThumbY, -1), Wheel(kButtonX, kButtonY, 1)},
                         {}, 5}),
    [](const ::testing::TestParamInfo<NotificationCase>& info) { return info.param.Name; });

TEST(PanelSlider, EnablingAtTheEndOfTheIntroCallsNothing) {
  PanelRig rig;
  EXPECT_FALSE(rig.Panel.TrackBarEnabled());
  rig.RunIntro();
  EXPECT_TRUE(rig.Panel.TrackBarEnabled());
  EXPECT_TRUE(rig.Calls.empty());
  EXPECT_EQ(rig.Panel.TrackBarPosition(), 5);
  EXPECT_EQ(rig.Scene.State().StepPeriod, 5);
  rig.Panel.SetTrackBarEnabled(false);
  rig.Panel.SetTrackBarEnabled(true);
  EXPECT_TRUE(rig.Calls.empty());
}

// Counts the animation steps of `ticks` ticks, feeding `between` before each
// tick. FrameCount is 0 after a tick only when that tick made a step.
int StepsIn(PanelRig& rig, int ticks, const std::vector<Input>& between) {
  int steps = 0;
  for (int i = 0; i < ticks; ++i) {
    rig.Feed(between);
    rig.Scene.DXTimerTimer();
    if (rig.Scene.State().FrameCount == 0) ++steps;
  }
  return steps;
}

TEST(PanelSlider, FigureStepsEvery5TicksUntilTheFirstEventThenEvery6) {
  PanelRig rig;
  rig.RunIntro();
  EXPECT_EQ(StepsIn(rig, 30, {}), 6);
  rig.Feed({Press(ThumbX(5), kThumbY), Release(ThumbX(5), kThumbY)});
  EXPECT_EQ(StepsIn(rig, 30, {}), 5);
}

TEST(PanelSlider, EventsAtLeastOnceEveryStepPeriodKeepTheFigureStill) {
  PanelRig rig;
  rig.RunIntro();
  rig.Feed({Down(SDLK_TAB), Up(SDLK_TAB), Down(SDLK_LEFT), Up(SDLK_LEFT)});  // position 4: StepPeriod 7
  ASSERT_EQ(rig.Scene.State().StepPeriod, 7);
  // A drag that keeps moving the thumb, one move per tick.
  rig.Feed({Press(ThumbX(4), kThumbY)});
  for (int i = 0; i < 20; ++i) {
    const int position = i % 2 == 0 ? 5 : 4;
    EXPECT_EQ(StepsIn(rig, 1, {Move(ThumbX(position), kThumbY)}), 0) << "tick " << i;
  }
  rig.Feed({Release(ThumbX(4), kThumbY)});
  // Key presses every 3 ticks against a period of 7: still no step.
  EXPECT_EQ(StepsIn(rig, 3, {Down(SDLK_RIGHT), Up(SDLK_RIGHT)}), 0);
  EXPECT_EQ(StepsIn(rig, 3, {Down(SDLK_LEFT), Up(SDLK_LEFT)}), 0);
  // At 10 the figure steps on every tick, events or not.
  rig.Feed({Down(SDLK_END), Up(SDLK_END)});
  EXPECT_EQ(StepsIn(rig, 10, {Down(SDLK_END), Up(SDLK_END)}), 10);
}

TEST(PanelFocus, QuitButtonHasTheFocusAtStartAndEnterClicksItAtOnce) {
  PanelRig rig;
  EXPECT_EQ(rig.Panel.Focus(), Focus::Button2);
  rig.Feed({Down(SDLK_RETURN)});
  EXPECT_EQ(rig.Clicks, 1);
  rig.Feed({Up(SDLK_RETURN), Down(SDLK_KP_ENTER)});
  EXPECT_EQ(rig.Clicks, 2);
}

TEST(PanelFocus, SpaceClicksTheButtonWhenReleased) {
  PanelRig rig;
  rig.Feed({Down(SDLK_SPACE), Repeat(SDLK_SPACE)});
  EXPECT_EQ(rig.Clicks, 0);
  rig.Feed({Up(SDLK_SPACE)});
  EXPECT_EQ(rig.Clicks, 1);
}

TEST(PanelFocus, EscapeAndOtherKeysDoNothing) {
  PanelRig rig;
  rig.Feed({Down(SDLK_ESCAPE), Up(SDLK_ESCAPE), Down(SDLK_q), Up(SDLK_q), Down(SDLK_RIGHT), Up(SDLK_RIGHT)});
  EXPECT_EQ(rig.Clicks, 0);
  EXPECT_TRUE(rig.Calls.empty());
  EXPECT_EQ(rig.Panel.Focus(), Focus::Button2);
}

TEST(PanelFocus, TabStaysOnTheButtonWhileTheSliderIsDisabled) {
  PanelRig rig;
  rig.Feed({Down(SDLK_TAB), Up(SDLK_TAB), Down(SDLK_TAB, true), Up(SDLK_TAB, true)});
  EXPECT_EQ(rig.Panel.Focus(), Focus::Button2);
  rig.Feed({Press(ThumbX(5), kThumbY), Release(ThumbX(5), kThumbY)});
  EXPECT_EQ(rig.Panel.Focus(), Focus::Button2);
  rig.Feed({Down(SDLK_RETURN)});
  EXPECT_EQ(rig.Clicks, 1);
}

TEST(PanelFocus, TabAndShiftTabMoveBetweenButtonAndSliderOnceEnabled) {
  PanelRig rig;
  rig.RunIntro();
  EXPECT_EQ(rig.Panel.Focus(), Focus::Button2);
  const std::vector<std::pair<Input, Focus>> steps{
      {Down(SDLK_TAB), Focus::TrackBar},       {Down(SDLK_TAB), Focus::Button2},
      {Down(SDLK_TAB, true), Focus::TrackBar}, {Down(SDLK_TAB, true), Focus::Button2},
  };
  for (const auto& [input, focus] : steps) {
    rig.Feed({input, Up(SDLK_TAB)});
    EXPECT_EQ(rig.Panel.Focus(), focus);
  }
  EXPECT_TRUE(rig.Calls.empty());
}

TEST(PanelFocus, ClickOnTheSliderTakesTheFocusAndEnterThenDoesNothing) {
  PanelRig rig;
  rig.RunIntro();
  rig.Feed({Press(ThumbX(5), kThumbY), Release(ThumbX(5), kThumbY)});
  EXPECT_EQ(rig.Panel.Focus(), Focus::TrackBar);
  rig.Feed({Down(SDLK_RETURN), Up(SDLK_RETURN), Down(SDLK_SPACE), Up(SDLK_SPACE)});
  EXPECT_EQ(rig.Clicks, 0);
  EXPECT_EQ(rig.Calls, (std::vector<int>{5, 5}));
  // Activating the window again keeps the slider's focus.
  rig.Panel.Activate();
  EXPECT_EQ(rig.Panel.Focus(), Focus::TrackBar);
}

TEST(PanelFocus, MouseClicksTheButtonOnlyWhenReleasedOverIt) {
  PanelRig rig;
  rig.RunIntro();
  rig.Feed({Down(SDLK_TAB), Up(SDLK_TAB)});
  ASSERT_EQ(rig.Panel.Focus(), Focus::TrackBar);
  // Pressed, dragged off and released outside: no click, but the focus moved.
  rig.Feed({Press(kButtonX, kButtonY), Move(kButtonX, 500), Release(kButtonX, 500)});
  EXPECT_EQ(rig.Clicks, 0);
  EXPECT_EQ(rig.Panel.Focus(), Focus::Button2);
  // Off and back on again before the release: a click.
  rig.Feed({Press(kButtonX, kButtonY), Move(300, kButtonY), Move(kButtonX + 30, kButtonY + 5),
            Release(kButtonX + 30, kButtonY + 5)});
  EXPECT_EQ(rig.Clicks, 1);
  // Clicks on captions, boxes and the empty panel do nothing.
  rig.Feed({Press(40, 10), Release(40, 10), Press(120, 230), Release(120, 230), Press(100, 530),
            Release(100, 530), Press(150, 300), Release(150, 300)});
  EXPECT_EQ(rig.Clicks, 1);
  EXPECT_TRUE(rig.Calls.empty());
  EXPECT_EQ(rig.Panel.Focus(), Focus::Button2);
}

TEST(PanelRedraw, OnlyWhenSomethingVisibleChanged) {
  PanelRig rig;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, ControlPanel::kWidth, ControlPanel::kHeight, 32,
                                                        SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(surface, nullptr);
  EXPECT_TRUE(rig.Panel.NeedsRedraw());
  rig.Panel.Draw(surface);
  EXPECT_FALSE(rig.Panel.NeedsRedraw());
  // Captions were rendered when the panel was made: the font engine is shut
  // again, so no repaint can render text.
  EXPECT_EQ(TTF_WasInit(), 0);

  // Input that changes nothing: keys on the focused button that it ignores,
  // clicks on captions, mouse moves, a disabled slider, time passing.
  rig.Feed({Down(SDLK_ESCAPE), Up(SDLK_ESCAPE), Move(100, 100), Press(40, 10), Release(40, 10),
            Press(ThumbX(5), kThumbY), Release(ThumbX(5), kThumbY), At(5000), Down(SDLK_TAB), Up(SDLK_TAB)});
  rig.Scene.DXTimerTimer();
  EXPECT_FALSE(rig.Panel.NeedsRedraw());

  rig.RunIntro();  // enables the slider
  EXPECT_TRUE(rig.Panel.NeedsRedraw());
  rig.Panel.Draw(surface);
  rig.Feed({Down(SDLK_TAB)});
  EXPECT_TRUE(rig.Panel.NeedsRedraw());
  rig.Panel.Draw(surface);
  rig.Feed({Up(SDLK_TAB), Down(SDLK_RIGHT)});
  EXPECT_TRUE(rig.Panel.NeedsRedraw());
  rig.Panel.Draw(surface);
  rig.Feed({Up(SDLK_RIGHT), Down(SDLK_END), Up(SDLK_END)});
  rig.Panel.Draw(surface);
  rig.Feed({Down(SDLK_END), Up(SDLK_END)});  // the thumb stays at 10
  EXPECT_FALSE(rig.Panel.NeedsRedraw());
  SDL_FreeSurface(surface);
}

}  // namespace
