// When the next tick is due. The main loop asks it on each idle pass with the
// millisecond clock; ticks come at least 20 ms apart, measured from the
// beginning of the previous tick with unsigned 32-bit arithmetic (a wrapped
// clock still ticks), never while the window is inactive, and never to catch
// up after a stall. Pure, so tests drive it with a made-up clock.
//
// The browser's loop keeps the ticks on a schedule instead (KeepSchedule):
// its timers wake a few milliseconds late every time, and measured from each
// late beginning that lateness would add up to a slower scene.
#pragma once

#include <cstdint>

namespace app {

class FrameTimer {
 public:
  static constexpr std::uint32_t kInterval = 20;
  // On a schedule, a tick this many intervals or more behind it (a stall, a
  // busy machine) starts the schedule anew from now rather than running the
  // missed ticks in a burst.
  static constexpr std::uint32_t kMaxBehind = 4;

  // The timer starts listening: the first tick is measured from now.
  void Start(std::uint32_t now) { last_begin_ = now; }
  // The window became active again: the 20 ms are counted afresh.
  void Activate(std::uint32_t now) { last_begin_ = now; }
  // The next tick is due at once, as if the 20 ms had passed by now.
  void DueNow(std::uint32_t now) { last_begin_ = now - kInterval; }

  // Each tick begins where the previous one's 20 ms ended, not when the
  // pass came: a late wake-up does not push the later ticks back.
  void KeepSchedule() { on_schedule_ = true; }

  // On an idle pass: true when a tick must run now; then the tick's beginning
  // is taken as now (on a schedule: as when it was due), before the handler
  // runs, so its run time counts.
  bool TakeTick(std::uint32_t now, bool active) {
    if (!active || now - last_begin_ < kInterval) return false;
    const std::uint32_t behind = now - last_begin_ - kInterval;
    last_begin_ = on_schedule_ && behind < kMaxBehind * kInterval ? last_begin_ + kInterval : now;
    return true;
  }

  // Milliseconds the loop may sleep before the next tick can be due.
  std::uint32_t TimeToNextTick(std::uint32_t now) const {
    const std::uint32_t elapsed = now - last_begin_;
    return elapsed >= kInterval ? 0 : kInterval - elapsed;
  }

 private:
  std::uint32_t last_begin_ = 0;
  bool on_schedule_ = false;
};

}  // namespace app
