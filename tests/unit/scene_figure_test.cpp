// The cook's animation in the main phase: when steps come, what the slider
// does to them, the ranges the step keeps, and the chatter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tests/unit/scene_fakes.h"

namespace scene_test {
namespace {

// What an animation step may change.
struct Figure {
  int HeadFrame, HeadDX, HeadDY, VArmFrame, HArmFrame;
  friend bool operator==(const Figure&, const Figure&) = default;
};

Figure FigureOf(const scene::SceneState& s) { return {s.HeadFrame, s.HeadDX, s.HeadDY, s.VArmFrame, s.HArmFrame}; }

std::vector<Event> Only(const std::vector<Event>& events, const std::string& what) {
  std::vector<Event> out;
  for (const auto& e : events)
    if (e.What == what) out.push_back(e);
  return out;
}

// A rig whose intro has just ended (the tick that ended it included). A drop
// that never settles fails here instead of hanging.
struct MainRig : Rig {
  explicit MainRig(std::uint64_t seed = 1) : Rig(seed) {
    for (int tick = 0; tick < 1000 && Scene.State().IntroRunning; ++tick) Tick();
    if (Scene.State().IntroRunning) throw std::runtime_error("the intro does not end");
  }
};

TEST(SceneFigure, StepsComeEveryStepPeriodTicksFromTheIntroEnd) {
  // position -1: the slider is left alone (StepPeriod stays 5).
  for (int position : {-1, 10, 9, 6, 1}) {
    SCOPED_TRACE(position);
    MainRig rig(5);
    const auto& s = rig.Scene.State();
    ASSERT_EQ(s.FrameCount, 0);
    if (position > 0) rig.Scene.TrackBarChange(position);
    const int period = position > 0 ? 11 - position : 5;
    ASSERT_EQ(s.StepPeriod, period);
    int steps = 0;
    for (int tick = 1; tick <= 40 * period; ++tick) {
      const Figure before = FigureOf(s);
      rig.Tick();
      const bool step_tick = tick % period == 0;
      ASSERT_EQ(s.FrameCount, step_tick ? 0 : tick % period) << tick;
      // Between steps the figure holds still.
      if (!step_tick) {
        ASSERT_EQ(FigureOf(s), before) << tick;
      }
      if (step_tick && FigureOf(s) != before) ++steps;
    }
    EXPECT_GT(steps, 5) << "the steps do move the figure";
  }
}

TEST(SceneFigure, SliderSetsThePeriodAndRestartsTheCount) {
  for (int position = 1; position <= 10; ++position) {
    MainRig rig;
    for (int i = 0; i < 3; ++i) rig.Tick();
    ASSERT_EQ(rig.Scene.State().FrameCount, 3);
    rig.Scene.TrackBarChange(position);
    EXPECT_EQ(rig.Scene.State().StepPeriod, 11 - position) << position;
    EXPECT_EQ(rig.Scene.State().FrameCount, 0) << position;
  }
}

TEST(SceneFigure, SliderEventsOftenEnoughKeepTheFigureStill) {
  for (int period : {2, 5, 10}) {
    SCOPED_TRACE(period);
    // Events every period - 1 ticks: the count never reaches the period.
    MainRig still(3);
    const Figure first = FigureOf(still.Scene.State());
    for (int tick = 0; tick < 600; ++tick) {
      if (tick % (period - 1) == 0) still.Scene.TrackBarChange(11 - period);
      still.Tick();
      ASSERT_NE(still.Scene.State().FrameCount, 0) << tick;
      ASSERT_EQ(FigureOf(still.Scene.State()), first) << tick;
    }
    // Events every period ticks let every step through.
    MainRig moving(3);
    int steps = 0;
    for (int tick = 0; tick < 600; ++tick) {
      if (tick % period == 0) moving.Scene.TrackBarChange(11 - period);
      moving.Tick();
      steps += moving.Scene.State().FrameCount == 0;
    }
    EXPECT_EQ(steps, 600 / period);
  }
}

TEST(SceneFigure, LongRunKeepsTheRangesAndMovesArmsOneFrameAtATime) {
  std::set<int> heads, dxs, dys, varms, harms;
  int wraps_up = 0, wraps_down = 0, all_four = 0;
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    MainRig rig(seed);
    rig.Scene.TrackBarChange(10);  // a step every tick
    const auto& s = rig.Scene.State();
    for (int tick = 0; tick < 20000; ++tick) {
      const Figure before = FigureOf(s);
      rig.Tick();
      const Figure after = FigureOf(s);
      ASSERT_GE(after.HeadFrame, 0);
      ASSERT_LE(after.HeadFrame, 8);
      ASSERT_GE(after.HeadDX, -5);
      ASSERT_LE(after.HeadDX, 4);
      ASSERT_GE(after.HeadDY, -5);
      ASSERT_LE(after.HeadDY, 7);
      ASSERT_GE(after.VArmFrame, 0);
      ASSERT_LE(after.VArmFrame, 9);
      ASSERT_GE(after.HArmFrame, 0);
      ASSERT_LE(after.HArmFrame, 17);
      // The left arm moves at most one frame and never jumps across its range.
      ASSERT_LE(std::abs(after.VArmFrame - before.VArmFrame), 1) << tick;
      // The right arm moves one frame, going round from 17 to 0 and back.
      const int step = (after.HArmFrame - before.HArmFrame + 18) % 18;
      ASSERT_TRUE(step == 0 || step == 1 || step == 17) << before.HArmFrame << " -> " << after.HArmFrame;
      wraps_up += before.HArmFrame == 17 && after.HArmFrame == 0;
      wraps_down += before.HArmFrame == 0 && after.HArmFrame == 17;
      // The four chances are independent: one step can change everything.
      all_four += after.HeadFrame != before.HeadFrame &&
                  (after.HeadDX != before.HeadDX || after.HeadDY != before.HeadDY) &&
                  after.VArmFrame != before.VArmFrame && after.HArmFrame != before.HArmFrame;
      heads.insert(after.HeadFrame);
      dxs.insert(after.HeadDX);
      dys.insert(after.HeadDY);
      varms.insert(after.VArmFrame);
      harms.insert(after.HArmFrame);
    }
  }
  EXPECT_EQ(heads.size(), 9u);
  EXPECT_EQ(dxs.size(), 10u);
  EXPECT_EQ(dys.size(), 13u);
  EXPECT_EQ(varms.size(), 10u);
  EXPECT_EQ(harms.size(), 18u);
  EXPECT_GT(wraps_up, 0) << "17 -> 0";
  EXPECT_GT(wraps_down, 0) << "0 -> 17";
  EXPECT_GT(all_four, 0);
}

TEST(SceneFigure, ArmsClampAndWrapWhenPushedAtTheirEnds) {
  // Four scenes on one seed draw the same numbers, whatever frames their arms
  // are in. A scene that starts a step one frame inside the range shows which
  // way the step pushed; its twin at the end must clamp (left arm) or wrap
  // (right arm) that same push.
  int pushed_up = 0, pushed_down = 0;
  for (std::uint64_t seed : {4u, 8u}) {
    MainRig in_high(seed), at_high(seed), in_low(seed), at_low(seed);
    MainRig* rigs[] = {&in_high, &at_high, &in_low, &at_low};
    for (auto* r : rigs) r->Scene.TrackBarChange(10);
    for (int tick = 0; tick < 3000; ++tick) {
      in_high.Scene.MutableState().VArmFrame = 8;
      in_high.Scene.MutableState().HArmFrame = 16;
      at_high.Scene.MutableState().VArmFrame = 9;
      at_high.Scene.MutableState().HArmFrame = 17;
      in_low.Scene.MutableState().VArmFrame = 1;
      in_low.Scene.MutableState().HArmFrame = 1;
      at_low.Scene.MutableState().VArmFrame = 0;
      at_low.Scene.MutableState().HArmFrame = 0;
      for (auto* r : rigs) r->Tick();
      const int v_up = in_high.Scene.State().VArmFrame - 8, h_up = in_high.Scene.State().HArmFrame - 16;
      const int v_down = in_low.Scene.State().VArmFrame - 1, h_down = in_low.Scene.State().HArmFrame - 1;
      ASSERT_EQ(at_high.Scene.State().VArmFrame, v_up > 0 ? 9 : 9 + v_up) << tick;
      ASSERT_EQ(at_high.Scene.State().HArmFrame, h_up > 0 ? 0 : 17 + h_up) << tick;
      ASSERT_EQ(at_low.Scene.State().VArmFrame, v_down < 0 ? 0 : v_down) << tick;
      ASSERT_EQ(at_low.Scene.State().HArmFrame, h_down < 0 ? 17 : h_down) << tick;
      pushed_up += v_up > 0 && h_up > 0;
      pushed_down += v_down < 0 && h_down < 0;
      // The rest of the figure does not depend on where the arms were.
      for (auto* r : rigs) {
        ASSERT_EQ(r->Scene.State().HeadFrame, in_high.Scene.State().HeadFrame);
        ASSERT_EQ(r->Scene.State().HeadDX, in_high.Scene.State().HeadDX);
        ASSERT_EQ(r->Scene.State().HeadDY, in_high.Scene.State().HeadDY);
      }
    }
  }
  EXPECT_GT(pushed_up, 0);
  EXPECT_GT(pushed_down, 0);
}

TEST(SceneFigure, ACountAboveThePeriodNeverMeetsItAgain) {
  // The step is taken when the count equals the period; the slider keeps the
  // count from passing it, and a count that did pass it would run on.
  MainRig rig;
  auto& s = rig.Scene.MutableState();
  s.FrameCount = 7;
  const Figure first = FigureOf(s);
  for (int tick = 1; tick <= 100; ++tick) {
    rig.Tick();
    ASSERT_EQ(s.FrameCount, 7 + tick);
    ASSERT_EQ(FigureOf(s), first);
  }
}

// The program's generator drawn in the order the rules give: the head's
// picture, the head's place (x, then y), the left arm, the right arm, each
// behind its own one-in-three chance; then the chatter's voice and phrase.
// Any other order gives another cook for the same seed.
struct DrawOrder {
  scene::Random Rng;
  Figure F{};
  int Period = 0, Count = 0, Voice = 1, Chatter = 0, Clip = -1;

  DrawOrder(std::uint64_t seed, int period) : Period(period) {
    Rng.Seed(seed);
    F = {Rng(9), 0, 0, 5, 0};
    Rng(3);  // the welcome clip
  }
  void Tick(bool figure) {
    if (figure && ++Count == Period) {
      Count = 0;
      if (Rng(3) == 1) F.HeadFrame = Rng(9);
      if (Rng(3) == 1) {
        F.HeadDX = Rng(10) - 5;
        F.HeadDY = Rng(13) - 5;
      }
      if (Rng(3) == 1) F.VArmFrame = std::clamp(F.VArmFrame + Rng(3) - 1, 0, 9);
      if (Rng(3) == 1) F.HArmFrame = (F.HArmFrame + Rng(3) - 1 + 18) % 18;
    }
    if (Rng(200) == 1) Voice = Rng(3);
    Clip = -1;
    if (++Chatter == 80) {
      Clip = 3 * Rng(15) + Voice;
      Chatter = 0;
    }
  }
};

TEST(SceneFigure, RandomNumbersAreDrawnInTheStatedOrder) {
  for (auto [seed, position] : {std::pair<std::uint64_t, int>{1, 6}, {2, 10}, {3, 1}}) {
    SCOPED_TRACE(seed);
    MainRig rig(seed);
    DrawOrder expected(seed, 11 - position);
    expected.Tick(false);  // the tick that ended the intro: chatter only
    rig.Scene.TrackBarChange(position);
    const auto& s = rig.Scene.State();
    for (int tick = 1; tick <= 5000; ++tick) {
      const auto clips = Only(rig.Tick(), "DXWaveList");
      expected.Tick(true);
      ASSERT_EQ(FigureOf(s), expected.F) << tick;
      ASSERT_EQ(s.Voice, expected.Voice) << tick;
      ASSERT_EQ(clips.empty() ? -1 : clips[0].Index, expected.Clip) << tick;
    }
  }
}

TEST(SceneChatter, AClipEveryEightyMainTicksInTheCurrentVoice) {
  MainRig rig(9);
  const auto& s = rig.Scene.State();
  ASSERT_EQ(s.ChatterTicks, 1) << "the tick that ended the intro counts";
  std::vector<int> clip_ticks;
  std::set<int> phrases, voices;
  for (int tick = 2; tick <= 80 * 60; ++tick) {  // main-phase ticks, the ending one is 1
    const auto clips = Only(rig.Tick(), "DXWaveList");
    ASSERT_LE(clips.size(), 1u);
    if (clips.empty()) {
      ASSERT_EQ(s.ChatterTicks, tick % 80) << tick;
      continue;
    }
    clip_ticks.push_back(tick);
    EXPECT_EQ(s.ChatterTicks, 0);
    EXPECT_EQ(clips[0].Index % 3, s.Voice) << "phrase in the current voice, tick " << tick;
    phrases.insert(clips[0].Index / 3);
    voices.insert(s.Voice);
  }
  ASSERT_EQ(clip_ticks.size(), 60u);
  for (std::size_t i = 0; i < clip_ticks.size(); ++i) EXPECT_EQ(clip_ticks[i], 80 * static_cast<int>(i + 1));
  EXPECT_EQ(phrases.size(), 15u);
  EXPECT_GT(voices.size(), 1u) << "the voice changes now and then";
}

TEST(SceneChatter, AClipStartedInTheTickOfAVoiceChangeSpeaksTheNewVoice) {
  MainRig rig(2);
  auto& s = rig.Scene.MutableState();
  int changes = 0;
  for (int tick = 0; tick < 3000; ++tick) {
    s.ChatterTicks = 79;  // every tick starts a clip
    const int voice_before = s.Voice;
    const auto clips = Only(rig.Tick(), "DXWaveList");
    ASSERT_EQ(clips.size(), 1u);
    ASSERT_EQ(clips[0].Index % 3, s.Voice) << tick;
    changes += s.Voice != voice_before;
  }
  EXPECT_GT(changes, 0);
}

TEST(SceneChatter, FailedClipLeavesTheCountRunningAndChatterStops) {
  MainRig rig(6);
  const auto& s = rig.Scene.State();
  while (s.ChatterTicks != 79) rig.Tick();
  rig.Waves.Fail = true;
  EXPECT_THROW(rig.Tick(), media::Error);
  EXPECT_EQ(s.ChatterTicks, 80);
  rig.Waves.Fail = false;  // the sound works again, but the count has passed
  for (int tick = 1; tick <= 1000; ++tick) {
    ASSERT_TRUE(Only(rig.Tick(), "DXWaveList").empty()) << tick;
    ASSERT_EQ(s.ChatterTicks, 80 + tick);
  }
}

TEST(SceneChatter, CounterWrapsAsA32BitCounter) {
  MainRig rig;
  rig.Scene.MutableState().ChatterTicks = std::numeric_limits<std::int32_t>::max();
  rig.Tick();
  EXPECT_EQ(rig.Scene.State().ChatterTicks, std::numeric_limits<std::int32_t>::min());
}

}  // namespace
}  // namespace scene_test
