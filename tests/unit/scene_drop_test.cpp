// The intro's logo drop: the whole timeline from the first tick to the main
// phase, the floor and rest-band edges, and a bounce sound that fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/unit/scene_fakes.h"

namespace scene_test {
namespace {

constexpr int kHold = 70;  // held ticks before the drop

bool Has(const std::vector<Event>& events, const Event& e) {
  return std::find(events.begin(), events.end(), e) != events.end();
}

std::vector<Event> Only(const std::vector<Event>& events, const std::string& what) {
  std::vector<Event> out;
  for (const auto& e : events)
    if (e.What == what) out.push_back(e);
  return out;
}

// The logo draws of a tick: DXImageList item 0.
std::vector<Event> LogoDraws(const std::vector<Event>& events) {
  std::vector<Event> out;
  for (const auto& e : events)
    if (e.What == "DXImageList" && e.Index == 0) out.push_back(e);
  return out;
}

// The drop ticks on which the logo bounces: eleven irregular ones while it
// still flies, then a settled bounce every second tick up to the 59th.
std::vector<int> ExpectedBounceTicks() {
  std::vector<int> ticks{58, 135, 186, 220, 242, 256, 265, 271, 275, 277, 279};
  while (ticks.size() < 59) ticks.push_back(ticks.back() + 2);
  return ticks;
}

TEST(SceneDrop, FullIntroTimeline) {
  Rig rig(11);
  const auto& s = rig.Scene.State();
  std::vector<int> bounce_ticks;
  double highest = 0.0;
  int highest_drop_tick = 0, lowest_drawn = -1, enables = 0, end_tick = 0;

  for (int tick = 1; tick <= 1000; ++tick) {
    const int bounces_before = s.BounceCount;
    const int frames_before = s.FrameCount;
    const bool intro_before = s.IntroRunning;
    const auto events = rig.Tick();
    const int drop_tick = tick - kHold;
    const auto logos = LogoDraws(events);
    const auto doings = Only(events, "DXWaveListVelkommen");
    enables += static_cast<int>(Only(events, "Enable").size());
    ASSERT_TRUE(Only(events, "DXWaveList").empty() || !intro_before) << "chatter during the intro, tick " << tick;

    if (!intro_before) {
      // After the end DropLogo is never called again and the drop's state rests.
      ASSERT_TRUE(logos.empty()) << tick;
      ASSERT_TRUE(doings.empty()) << tick;
      ASSERT_EQ(s.BounceCount, 59) << tick;
      continue;
    }
    if (drop_tick <= 0) {
      ASSERT_EQ(logos, (std::vector<Event>{{"DXImageList", 0, 6, 0}})) << "held logo, tick " << tick;
      continue;
    }
    // One logo, drawn last, at the truncated new position, over a fresh intro picture.
    ASSERT_EQ(logos.size(), 1u) << tick;
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[events.size() - 3], (Event{"DXImageList", 2, 0, 0})) << tick;
    EXPECT_EQ(events[events.size() - 2], (Event{"DXImageList", 0, 6, static_cast<int>(s.LogoY)})) << tick;
    lowest_drawn = std::max(lowest_drawn, logos[0].Y);
    if (s.LogoY > highest) {
      highest = s.LogoY;
      highest_drop_tick = drop_tick;
    }

    if (s.BounceCount != bounces_before) {
      ASSERT_EQ(s.BounceCount, bounces_before + 1) << tick;
      bounce_ticks.push_back(drop_tick);
      EXPECT_EQ(s.LogoY, 500.0) << tick;
      EXPECT_LT(s.LogoSpeed, 0.0) << tick;
      // The bounce sound: bounces 1 to 7, one clip each.
      if (s.BounceCount <= 7)
        EXPECT_EQ(doings, (std::vector<Event>{{"DXWaveListVelkommen", 3}})) << "bounce " << s.BounceCount;
      else
        EXPECT_TRUE(doings.empty()) << "bounce " << s.BounceCount;
      // Bounces 1 to 8 leave the rest band and leave FrameCount alone; each
      // later one is settled and counts, the 59th (the 51st settled) ends it.
      const int expected_frames = s.BounceCount <= 8 ? kHold : kHold + s.BounceCount - 8;
      if (s.BounceCount < 59) {
        EXPECT_EQ(s.FrameCount, expected_frames) << "bounce " << s.BounceCount;
      }
      if (s.BounceCount >= 9) {
        EXPECT_EQ(logos[0].Y, 500) << "a settled logo rests at 500";
      }
    } else {
      EXPECT_TRUE(doings.empty()) << tick;
      EXPECT_EQ(s.FrameCount, frames_before) << tick;
    }

    if (!s.IntroRunning) {
      end_tick = tick;
      // The ending tick still shows the intro picture and the logo at 500, no
      // figure, and already counts the first chatter tick.
      EXPECT_EQ(logos[0], (Event{"DXImageList", 0, 6, 500}));
      EXPECT_TRUE(Only(events, "DXImageListParts").empty());
      EXPECT_TRUE(Only(events, "DXImageListHArm").empty());
      EXPECT_EQ(Only(events, "Enable"), (std::vector<Event>{{"Enable", 1}}));
      EXPECT_EQ(s.FrameCount, 0);
      EXPECT_EQ(s.StepPeriod, 5);
      EXPECT_EQ(s.ChatterTicks, 1);
      // The figure comes in the next tick.
      const auto next = rig.Tick();
      ++tick;
      EXPECT_EQ(Only(next, "DXImageListParts").size(), 2u) << "head and left arm";
      EXPECT_EQ(Only(next, "DXImageListHArm").size(), 1u);
      EXPECT_EQ(next.front(), (Event{"DXImageList", 1, 0, 0})) << "the kitchen replaces the intro picture";
      EXPECT_EQ(s.ChatterTicks, 2);
    }
  }

  EXPECT_EQ(bounce_ticks, ExpectedBounceTicks());
  EXPECT_EQ(end_tick, 445);
  EXPECT_EQ(enables, 1) << "the slider is enabled once";
  EXPECT_TRUE(rig.Slider.Enabled);
  EXPECT_NEAR(highest, 506.33, 0.01);
  EXPECT_EQ(highest_drop_tick, 134) << "the highest point is the tick before the second bounce";
  EXPECT_EQ(lowest_drawn, 506) << "the logo's lowest rows hang below the area, clipped";
}

// One DropLogo from a chosen state. FrameCount is at least 70, so the tick
// drops.
struct DropCase {
  const char* Name;
  double LogoY, LogoSpeed;
  int FrameCount, BounceCount;
  // Expected afterwards.
  double NewY, NewSpeed;
  int NewFrameCount, NewBounceCount;
  bool Sound, Ends;
};

const DropCase kDropCases[] = {
    // Exactly on the floor is no bounce: gravity acts again.
    {"on the floor", 500.0, 0.5, 80, 20, 500.8, 0.8, 80, 20, false, false},
    {"just past the floor", 500.0000001, 0.9, 80, 1, 500.0, -0.6, 80, 2, true, false},
    // The rest band includes both of its ends (0.45 / 1.5 is exactly 0.3).
    {"settles at -0.3", 500.1, 0.45, 80, 20, 500.0, -0.3, 81, 21, false, false},
    {"settles at +0.3", 500.1, -0.45, 80, 20, 500.0, 0.3, 81, 21, false, false},
    {"just outside the band", 500.1, 0.4500001, 80, 20, 500.0, -0.4500001 / 1.5, 80, 21, false, false},
    // The seventh bounce still sounds, the eighth does not.
    {"seventh bounce", 501.0, 3.0, 70, 6, 500.0, -2.0, 70, 7, true, false},
    {"eighth bounce", 501.0, 3.0, 70, 7, 500.0, -2.0, 70, 8, false, false},
    // The intro ends when the count passes 120, not when it reaches it.
    {"count reaches 120", 500.2, 0.3, 119, 50, 500.0, -0.2, 120, 51, false, false},
    {"count passes 120", 500.2, 0.3, 120, 50, 500.0, -0.2, 0, 51, false, true},
};

TEST(SceneDrop, FloorAndRestBandEdges) {
  for (const auto& c : kDropCases) {
    SCOPED_TRACE(c.Name);
    Rig rig;
    auto& s = rig.Scene.MutableState();
    s.LogoY = c.LogoY;
    s.LogoSpeed = c.LogoSpeed;
    s.FrameCount = c.FrameCount;
    s.BounceCount = c.BounceCount;
    const auto events = rig.Tick();
    EXPECT_DOUBLE_EQ(s.LogoY, c.NewY);
    EXPECT_DOUBLE_EQ(s.LogoSpeed, c.NewSpeed);
    EXPECT_EQ(s.FrameCount, c.NewFrameCount);
    EXPECT_EQ(s.BounceCount, c.NewBounceCount);
    EXPECT_EQ(Has(events, {"DXWaveListVelkommen", 3}), c.Sound);
    EXPECT_EQ(s.IntroRunning, !c.Ends);
    EXPECT_EQ(rig.Slider.Enabled, c.Ends);
    EXPECT_EQ(LogoDraws(events), (std::vector<Event>{{"DXImageList", 0, 6, static_cast<int>(c.NewY)}}));
  }
}

TEST(SceneDrop, FailedBounceSoundSkipsTheRestUntilTheEighthBounce) {
  Rig rig;
  const auto& s = rig.Scene.State();
  for (int tick = 0; tick < 200 && (s.FrameCount < kHold || s.LogoY <= 500.0); ++tick) rig.Tick();
  ASSERT_GT(s.LogoY, 500.0) << "the logo never passes the floor";
  // The logo is past the floor: the next tick is the first bounce.
  const double y = s.LogoY, speed = s.LogoSpeed;
  ASSERT_GT(speed, 0.0);
  rig.Velkommen.Fail = true;
  for (int bounce = 1; bounce <= 7; ++bounce) {
    SCOPED_TRACE(bounce);
    rig.Log.clear();
    EXPECT_THROW(rig.Scene.DXTimerTimer(), media::Error);
    // Counted, but nothing after the sound: no reversal, no reset to the
    // floor, no new picture, no present.
    EXPECT_EQ(s.BounceCount, bounce);
    EXPECT_EQ(s.LogoY, y);
    EXPECT_EQ(s.LogoSpeed, speed);
    EXPECT_TRUE(LogoDraws(rig.Log).empty());
    EXPECT_TRUE(Only(rig.Log, "Flip").empty());
  }
  // The eighth bounce tries no sound and completes.
  const auto events = rig.Tick();
  EXPECT_EQ(s.BounceCount, 8);
  EXPECT_EQ(s.LogoY, 500.0);
  EXPECT_DOUBLE_EQ(s.LogoSpeed, -speed / 1.5);
  EXPECT_EQ(LogoDraws(events), (std::vector<Event>{{"DXImageList", 0, 6, 500}}));
  EXPECT_EQ(Only(events, "Flip").size(), 1u);
}

TEST(SceneDrop, SoundWorksAgainAfterAFailedBounce) {
  Rig rig;
  const auto& s = rig.Scene.State();
  for (int tick = 0; tick < 200 && (s.FrameCount < kHold || s.LogoY <= 500.0); ++tick) rig.Tick();
  ASSERT_GT(s.LogoY, 500.0) << "the logo never passes the floor";
  rig.Velkommen.Fail = true;
  EXPECT_THROW(rig.Tick(), media::Error);
  rig.Velkommen.Fail = false;
  // The same bounce is tried again as the second one, with its sound.
  const auto events = rig.Tick();
  EXPECT_EQ(s.BounceCount, 2);
  EXPECT_EQ(Only(events, "DXWaveListVelkommen"), (std::vector<Event>{{"DXWaveListVelkommen", 3}}));
  EXPECT_EQ(s.LogoY, 500.0);
  EXPECT_LT(s.LogoSpeed, 0.0);
}

}  // namespace
}  // namespace scene_test
