// When the next tick is due. The main loop asks it on each idle pass with the
// millisecond clock; ticks come at least 20 ms apart, measured from the
// beginning of the previous tick with unsigned 32-bit arithmetic (a wrapped
// clock still ticks), never while the window is inactive, and never to catch
// up after a stall. Pure, so tests drive it with a made-up clock.
#pragma once

#include <cstdint>

namespace app {

class FrameTimer {
 public:
  static constexpr std::uint32_t kInterval = 20;

  // The timer starts listening: the first tick is measured from now.
  void Start(std::uint32_t now) { last_begin_ = now; }
  // The window became active again: the 20 ms are counted afresh.
  void Activate(std::uint32_t now) { last_begin_ = now; }

  // On an idle pass: true when a tick must run now; then the tick's beginning
  // is taken as now, before the handler runs, so its run time counts.
  bool TakeTick(std::uint32_t now, bool active) {
    if (!active || now - last_begin_ < kInterval) return false;
    last_begin_ = now;
    return true;
  }

  // Milliseconds the loop may sleep before the next tick can be due.
  std::uint32_t TimeToNextTick(std::uint32_t now) const {
    const std::uint32_t elapsed = now - last_begin_;
    return elapsed >= kInterval ? 0 : kInterval - elapsed;
  }

 private:
  std::uint32_t last_begin_ = 0;
};

}  // namespace app
