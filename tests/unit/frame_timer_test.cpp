#include "app/frame_timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

// Runs idle passes at the given clock readings and returns those that ticked.
std::vector<std::uint32_t> Ticks(FrameTimer& timer, std::initializer_list<std::uint32_t> passes, bool active = true) {
  std::vector<std::uint32_t> ticked;
  for (std::uint32_t now : passes)
    if (timer.TakeTick(now, active)) ticked.push_back(now);
  return ticked;
}

TEST(FrameTimer, TicksAtLeastTwentyMillisecondsApartFromEachBeginning) {
  FrameTimer timer;
  timer.Start(1000);
  EXPECT_EQ(Ticks(timer, {1005, 1019, 1020, 1021, 1039, 1040, 1075, 1080, 1095}),
            (std::vector<std::uint32_t>{1020, 1040, 1075, 1095}));
}

TEST(FrameTimer, NoCatchUpAfterAStall) {
  FrameTimer timer;
  timer.Start(0);
  // A pass 5 s late gives one tick; the next is measured from it.
  EXPECT_EQ(Ticks(timer, {5000, 5001, 5010, 5019, 5020}), (std::vector<std::uint32_t>{5000, 5020}));
}

TEST(FrameTimer, WrappedClockStillTicks) {
  FrameTimer timer;
  timer.Start(0xFFFFFFF0u);
  EXPECT_EQ(Ticks(timer, {0xFFFFFFFFu, 3u, 4u, 24u}), (std::vector<std::uint32_t>{4u, 24u}));
  EXPECT_EQ(timer.TimeToNextTick(30u), 14u);
}

TEST(FrameTimer, InactiveWindowGetsNoTickAndCountsAfreshOnReturn) {
  FrameTimer timer;
  timer.Start(0);
  EXPECT_TRUE(Ticks(timer, {20, 100, 500}, /*active=*/false).empty());
  timer.Activate(510);
  EXPECT_EQ(Ticks(timer, {511, 529, 530}), (std::vector<std::uint32_t>{530}));
}

TEST(FrameTimer, SleepsOnlyUntilTheNextTickIsDue) {
  FrameTimer timer;
  timer.Start(100);
  EXPECT_EQ(timer.TimeToNextTick(100), 20u);
  EXPECT_EQ(timer.TimeToNextTick(113), 7u);
  EXPECT_EQ(timer.TimeToNextTick(180), 0u);
}

TEST(FrameTimer, OnAScheduleLateWakeUpsDoNotPushLaterTicksBack) {
  FrameTimer timer;
  timer.KeepSchedule();
  timer.Start(0);
  // Every wake-up 3 ms late, as the browser's timers come: the ticks stay
  // on the 20 ms grid, 50 a second.
  EXPECT_EQ(Ticks(timer, {23, 39, 43}), (std::vector<std::uint32_t>{23, 43}));
  EXPECT_EQ(timer.TimeToNextTick(43), 17u);
  std::uint32_t ticks = 0;
  for (std::uint32_t now = 60; now < 1060; ++now)
    if (now % 20 == 3 && timer.TakeTick(now, true)) ++ticks;
  EXPECT_EQ(ticks, 50u);
}

TEST(FrameTimer, ATickDueNowComesAtTheNextPassAndTheGridFollowsFromThen) {
  FrameTimer timer;
  timer.KeepSchedule();
  timer.Start(100);
  timer.DueNow(105);
  EXPECT_EQ(timer.TimeToNextTick(105), 0u);
  EXPECT_EQ(Ticks(timer, {107, 124, 125, 146}), (std::vector<std::uint32_t>{107, 125, 146}));
  FrameTimer unscheduled;
  unscheduled.Start(0xFFFFFFF8u);
  unscheduled.DueNow(2u);  // across the clock's wrap
  EXPECT_EQ(Ticks(unscheduled, {2u, 21u, 22u}), (std::vector<std::uint32_t>{2u, 22u}));
}

TEST(FrameTimer, OnAScheduleAStallStartsItAnewWithoutABurst) {
  FrameTimer timer;
  timer.KeepSchedule();
  timer.Start(0);
  // 35 ms late: the one missed tick follows at once, then the grid holds.
  EXPECT_EQ(Ticks(timer, {55, 56, 59, 60}), (std::vector<std::uint32_t>{55, 56, 60}));
  // 5 s late: one tick, and the schedule counts from it.
  EXPECT_EQ(Ticks(timer, {5000, 5001, 5019, 5020}), (std::vector<std::uint32_t>{5000, 5020}));
  // Back from an inactive window the 20 ms count afresh, as without a schedule.
  EXPECT_TRUE(Ticks(timer, {5100}, /*active=*/false).empty());
  timer.Activate(6000);
  EXPECT_EQ(Ticks(timer, {6019, 6020, 6041}), (std::vector<std::uint32_t>{6020, 6041}));
}

}  // namespace
}  // namespace app
