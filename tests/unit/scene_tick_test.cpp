// The frame tick: what each tick draws, in which order, and when it presents.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/unit/scene_fakes.h"

namespace scene_test {
namespace {

// Each event names the list drawn from, the item index and the top-left position; a tick's log
// ends with the Flip event, which marks the frame being presented.
const Event kIntroPic{"DXImageList", 2, 0, 0}, kLogoHeld{"DXImageList", 0, 6, 0}, kBasil{"DXImageList", 4, 53, 346},
    kKnife{"DXImageList", 5, 196, 329}, kBackground{"DXImageList", 1, 0, 0}, kFlip{"Flip"};

// Seed 7 fixes the random draws, but only the head frame's range 0 to 8 is checked. The two
// ArmYOffsets entries are spot checks of the offset table the scene copies into its state.
TEST(SceneCreate, SetsUpTheStateAndGreets) {
  Rig rig(7);
  const auto& s = rig.Scene.State();
  EXPECT_TRUE(s.IntroRunning);
  EXPECT_EQ(s.FrameCount, 0);
  EXPECT_EQ(s.LogoY, 0.0);
  EXPECT_EQ(s.LogoSpeed, 0.1);
  EXPECT_EQ(s.StepPeriod, 5);
  EXPECT_GE(s.HeadFrame, 0);
  EXPECT_LE(s.HeadFrame, 8);
  EXPECT_EQ(s.VArmFrame, 5);
  EXPECT_EQ(s.HArmFrame, 0);
  EXPECT_EQ(s.ChatterPeriod, 80);
  EXPECT_EQ(s.Voice, 1);
  EXPECT_EQ(s.ArmYOffsets[2], -165);
  EXPECT_EQ(s.ArmYOffsets[23], -137);
  ASSERT_EQ(rig.Log.size(), 1u) << "FormCreate draws nothing and starts one welcome clip";
  EXPECT_EQ(rig.Log[0].What, "DXWaveListVelkommen");
  EXPECT_LE(rig.Log[0].Index, 2);
}

TEST(SceneCreate, WelcomeClipVariesWithTheSeed) {
  std::set<int> clips;
  // Forty seeds must between them reach every welcome clip 0, 1 and 2, so a seed that never varied
  // the choice would fail here.
  for (std::uint64_t seed = 0; seed < 40; ++seed) clips.insert(Rig(seed).Log[0].Index);
  EXPECT_EQ(clips, (std::set<int>{0, 1, 2}));
}

TEST(SceneTick, HoldDrawsIntroLogoAndPropsThenPresents) {
  Rig rig;
  // For ticks 1 to 70 the logo hangs at y 0 and is drawn straight after the intro picture, before
  // the props.
  for (int tick = 1; tick <= 70; ++tick) {
    ASSERT_EQ(rig.Tick(), (std::vector<Event>{kIntroPic, kLogoHeld, kBasil, kKnife, kFlip})) << tick;
    ASSERT_EQ(rig.Scene.State().FrameCount, tick);
  }
  // The 71st tick drops: the intro picture is painted over the props and the
  // logo is drawn at its new place, trunc(0.4) = 0.
  EXPECT_EQ(rig.Tick(), (std::vector<Event>{kIntroPic, kBasil, kKnife, kIntroPic, {"DXImageList", 0, 6, 0}, kFlip}));
  EXPECT_DOUBLE_EQ(rig.Scene.State().LogoY, 0.4);
}

TEST(SceneTick, MainPhaseDrawOrder) {
  Rig rig;
  auto& s = rig.Scene.MutableState();
  s.IntroRunning = false;
  s.StepPeriod = 10;  // no step in this tick
  s.HeadFrame = 4;
  s.HeadDX = -5;
  s.HeadDY = 7;
  s.VArmFrame = 2;
  s.HArmFrame = 9;
  auto events = rig.Tick();
  // Worked positions: the head at 172 + (-5), 70 + 7 = 167, 77. Left-arm frame 2 is parts item 12
  // at 188 + ArmYOffsets[2] = 23. Right-arm frame 9 is 81 wide, so it starts at 178 - 81 = 97.
  // Basil and knife both show because frame 9 lies outside 3..8 and 10..14. The lemon shows
  // because left-arm frame 2 is below 5.
  std::vector<Event> expected{kBackground,
                              kBasil,
                              kKnife,
                              {"DXImageListParts", 4, 167, 77},
                              {"DXImageListParts", 12, 276, 188 - 165},
                              {"DXImageListHArm", 9, 178 - 81, 188},
                              {"DXImageList", 3, 414, 300},
                              kFlip};
  EXPECT_EQ(events, expected);
}

TEST(SceneTick, PropsVanishExactlyWhileTheRightHandHoldsThem) {
  // Frames 0 to 17 cover every right-arm picture. Left-arm frame 7 keeps the lemon off the bowl,
  // so no item 3 should be drawn.
  for (int frame = 0; frame <= 17; ++frame) {
    Rig rig;
    auto& s = rig.Scene.MutableState();
    s.IntroRunning = false;
    s.StepPeriod = 10;
    s.HArmFrame = frame;
    s.VArmFrame = 7;
    auto events = rig.Tick();
    const bool basil = std::find(events.begin(), events.end(), kBasil) != events.end();
    const bool knife = std::find(events.begin(), events.end(), kKnife) != events.end();
    const bool lemon = std::any_of(events.begin(), events.end(), [](const Event& e) { return e.Index == 3 && e.What == "DXImageList"; });
    EXPECT_EQ(basil, frame < 3 || frame > 8) << frame;
    EXPECT_EQ(knife, frame < 10 || frame > 14) << frame;
    EXPECT_FALSE(lemon) << "the left hand holds the lemon in frame 7";
    // The right arm always ends at column 177, whatever its width.
    auto arm = std::find_if(events.begin(), events.end(), [](const Event& e) { return e.What == "DXImageListHArm"; });
    ASSERT_NE(arm, events.end());
    // The arm's x plus its catalogued width is 178 for every frame, so the arm is right-aligned to
    // a fixed edge.
    EXPECT_EQ(arm->X + media::DXImageListHArmCatalogue().Items[static_cast<std::size_t>(frame)].Width, 178);
    EXPECT_EQ(arm->Y, 188 + scene::kArmYOffsets[static_cast<std::size_t>(10 + frame)]);
  }
}

TEST(SceneTick, PropsFollowTheRightArmFrameDrawnInTheSameTick) {
  // A step every tick: whenever the hand takes or puts down a prop, the
  // table shows it exactly when the arm drawn in that tick does not hold it.
  Rig rig(7);
  // The intro is skipped and the slider is set to 10, so the main phase steps every tick.
  rig.RunIntro();
  rig.Scene.TrackBarChange(10);
  int changes = 0, previous = rig.Scene.State().HArmFrame;
  for (int tick = 0; tick < 3000; ++tick) {
    auto events = rig.Tick();
    auto arm = std::find_if(events.begin(), events.end(), [](const Event& e) { return e.What == "DXImageListHArm"; });
    ASSERT_NE(arm, events.end()) << tick;
    // The frame is read from the draw event, not the state, so the props are checked against the
    // arm actually drawn in this tick.
    const int frame = arm->Index;
    const bool basil = std::find(events.begin(), events.end(), kBasil) != events.end();
    const bool knife = std::find(events.begin(), events.end(), kKnife) != events.end();
    ASSERT_EQ(basil, frame < 3 || frame > 8) << "tick " << tick << ", right arm " << frame;
    ASSERT_EQ(knife, frame < 10 || frame > 14) << "tick " << tick << ", right arm " << frame;
    changes += frame != previous;
    previous = frame;
  }
  // More than 500 frame changes in 3000 ticks show the arm really took and put down props, so the
  // checks above were not met only by a standing arm.
  EXPECT_GT(changes, 500);
}

TEST(SceneTick, LemonLiesOnTheBowlWhileTheLeftHandIsEmpty) {
  // Left-arm frame f is parts item 10 + f, lifted by ArmYOffsets[f]; for example frame 2 lands at
  // y 188 - 165 = 23.
  for (int frame = 0; frame <= 9; ++frame) {
    Rig rig;
    auto& s = rig.Scene.MutableState();
    s.IntroRunning = false;
    s.StepPeriod = 10;
    s.VArmFrame = frame;
    auto events = rig.Tick();
    const bool lemon = std::find(events.begin(), events.end(), Event{"DXImageList", 3, 414, 300}) != events.end();
    EXPECT_EQ(lemon, frame < 5) << frame;
    EXPECT_NE(std::find(events.begin(), events.end(),
                        Event{"DXImageListParts", frame + 10, 276, 188 + scene::kArmYOffsets[static_cast<std::size_t>(frame)]}),
              events.end())
        << frame;
  }
}

TEST(SceneTick, OnlyCatalogueIndexesAreEverAsked) {
  // The fakes throw for any index outside the catalogue; a long seeded run at
  // full speed must not meet one.
  Rig rig(3);
  rig.RunIntro();
  rig.Scene.TrackBarChange(10);
  // Seed 3 at full speed for 20000 ticks; the first throw reports its tick index.
  for (int i = 0; i < 20000; ++i) ASSERT_NO_THROW(rig.Tick()) << i;
}

}  // namespace
}  // namespace scene_test
