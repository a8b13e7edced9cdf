// The runner's summary mode: instead of a line per tick it watches every tick
// itself and prints one JSON summary at the end, so a soak of millions of
// ticks needs no log of gigabytes. It checks what must hold for the whole run
// (the counters in their ranges, the chatter's rhythm, the clips each phase
// may start) and names the first tick where one fails; it also samples the
// process's resident memory so the soak script can see a leak as growth.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "scene/scene_state.h"
#include "tools/scene_runner/recorders.h"

namespace runner {

// Resident set of this process in KiB, from /proc/self/statm; 0 where that
// file cannot be read.
inline long ResidentKiB() {
  std::FILE* file = std::fopen("/proc/self/statm", "r");
  if (file == nullptr) return 0;
  long size = 0, resident = 0;
  const int got = std::fscanf(file, "%ld %ld", &size, &resident);
  std::fclose(file);
  if (got != 2) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class SummaryCheck {
 public:
  // The chatter speaks once per period; the intro always ends well before
  // this tick whatever the seed, since the drop is plain physics.
  static constexpr int kChatterPeriod = 80;
  static constexpr long kIntroLimit = 10'000;
  static constexpr int kBounceClips = 7;
  static constexpr int kPhrases = 15, kVoices = 3;
  static constexpr int kSettleLimit = 120;

  SummaryCheck(unsigned long long seed, long ticks, long progress_every)
      : seed_(seed), ticks_(ticks), progress_every_(progress_every), started_(std::chrono::steady_clock::now()) {
    if (progress_every_ <= 0) progress_every_ = ticks_ >= 10 ? ticks_ / 10 : 1;
  }

  // Before tick `tick`: the slider was moved to `position` (1..10); `applied`
  // says whether the enabled slider passed it to the scene.
  void SliderMove(int position, bool applied) {
    if (!applied) {
      ++slider_ignored_;
      return;
    }
    ++slider_applied_;
    expected_period_ = 11 - position;
  }

  // After each tick (tick 0 is the state after creation). Returns false at
  // the first violation; Violation() then names it.
  bool Tick(long tick, const scene::SceneState& s, bool slider_enabled, const std::vector<ClipRecord>& clips,
            const std::vector<DrawRecord>& draws) {
    if (!Check(tick, s, slider_enabled, clips, draws)) return false;
    if (tick == 1) rss_first_tick_ = ResidentKiB();
    if (tick == ticks_ / 10 && tick > 0) rss_tenth_ = ResidentKiB();
    if (tick > 0 && tick % progress_every_ == 0) {
      const long rss = ResidentKiB();
      if (tick >= ticks_ / 10 && rss > rss_max_after_tenth_) rss_max_after_tenth_ = rss;
      std::fprintf(stderr, "bramsvig-scene: tick %ld of %ld, rss %ld KiB, %.1f s\n", tick, ticks_, rss, Seconds());
    }
    return true;
  }

  const std::string& Violation() const { return violation_; }

  // One JSON object on standard output.
  void Print(long last_tick) {
    const long rss_end = ResidentKiB();
    if (rss_end > rss_max_after_tenth_) rss_max_after_tenth_ = rss_end;
    std::printf(
        "{\"seed\":%llu,\"ticks\":%ld,\"last_tick\":%ld,\"intro_end_tick\":%ld,\"chatter_clips\":%ld,"
        "\"welcome_clips\":%ld,\"bounce_clips\":%ld,\"figure_steps\":%ld,\"slider_moves_applied\":%ld,"
        "\"slider_moves_ignored\":%ld,\"rss_kib_first_tick\":%ld,\"rss_kib_tenth\":%ld,\"rss_kib_end\":%ld,"
        "\"rss_kib_max_after_tenth\":%ld,\"seconds\":%.1f,\"violation\":",
        seed_, ticks_, last_tick, intro_end_, chatter_clips_, welcome_clips_, bounce_clips_, figure_steps_,
        slider_applied_, slider_ignored_, rss_first_tick_, rss_tenth_, rss_end, rss_max_after_tenth_, Seconds());
    if (violation_.empty()) {
      std::printf("null}\n");
    } else {
      std::printf("\"");
      for (char c : violation_) std::printf(c == '"' || c == '\\' ? "\\%c" : "%c", c);
      std::printf("\"}\n");
    }
    std::fflush(stdout);
  }

 private:
  bool Fail(long tick, const char* what, long value, long min, long max) {
    char text[200];
    std::snprintf(text, sizeof text, "tick %ld: %s is %ld, outside %ld..%ld", tick, what, value, min, max);
    violation_ = text;
    return false;
  }
  bool Fail(long tick, const std::string& what) {
    violation_ = "tick " + std::to_string(tick) + ": " + what;
    return false;
  }
  bool InRange(long tick, const char* what, long value, long min, long max) {
    return (value >= min && value <= max) || Fail(tick, what, value, min, max);
  }

  bool Check(long tick, const scene::SceneState& s, bool slider_enabled, const std::vector<ClipRecord>& clips,
             const std::vector<DrawRecord>& draws) {
    if (!(InRange(tick, "HeadFrame", s.HeadFrame, 0, 8) && InRange(tick, "HeadDX", s.HeadDX, -5, 4) &&
          InRange(tick, "HeadDY", s.HeadDY, -5, 7) && InRange(tick, "VArmFrame", s.VArmFrame, 0, 9) &&
          InRange(tick, "HArmFrame", s.HArmFrame, 0, 17) && InRange(tick, "StepPeriod", s.StepPeriod, 1, 10) &&
          InRange(tick, "Voice", s.Voice, 0, 2) &&
          InRange(tick, "ChatterPeriod", s.ChatterPeriod, kChatterPeriod, kChatterPeriod)))
      return false;
    if (tick > 0 && draws.empty()) return Fail(tick, "nothing drawn");
    if (expected_period_ != 0 && s.StepPeriod != expected_period_)
      return Fail(tick, "StepPeriod " + std::to_string(s.StepPeriod) + " after the slider asked for " +
                            std::to_string(expected_period_));

    long chatter = 0, welcome = 0, bounce = 0;
    for (const ClipRecord& clip : clips) {
      if (clip.List == "DXWaveList") {
        if (!InRange(tick, "the chatter clip", clip.Index, 0, kPhrases * kVoices - 1)) return false;
        if (clip.Index % kVoices != s.Voice)
          return Fail(tick, "chatter clip " + std::to_string(clip.Index) + " is not in Voice " +
                                std::to_string(s.Voice));
        ++chatter;
      } else if (tick == 0) {
        if (!InRange(tick, "the welcome clip", clip.Index, 0, 2)) return false;
        ++welcome;
      } else {
        if (clip.Index != 3) return Fail(tick, "DXWaveListVelkommen clip " + std::to_string(clip.Index) + " mid-run");
        ++bounce;
      }
    }
    chatter_clips_ += chatter;
    welcome_clips_ += welcome;
    bounce_clips_ += bounce;
    if (tick == 0 && welcome != 1) return Fail(tick, std::to_string(welcome) + " welcome clips, not 1");
    if (bounce_clips_ > kBounceClips) return Fail(tick, "more than 7 bounce clips");

    if (s.IntroRunning) {
      if (intro_end_ >= 0) return Fail(tick, "the intro runs again");
      if (tick >= kIntroLimit) return Fail(tick, "the intro has not ended");
      if (slider_enabled) return Fail(tick, "the slider is enabled during the intro");
      if (chatter != 0) return Fail(tick, "a chatter clip during the intro");
      return InRange(tick, "ChatterTicks", s.ChatterTicks, 0, 0) &&
             InRange(tick, "FrameCount", s.FrameCount, 0, kSettleLimit);
    }

    if (intro_end_ < 0) {
      if (tick == 0) return Fail(tick, "no intro");
      intro_end_ = tick;
    }
    if (!slider_enabled) return Fail(tick, "the slider is disabled in the main phase");
    if (bounce != 0) return Fail(tick, "a bounce clip in the main phase");
    if (!InRange(tick, "ChatterTicks", s.ChatterTicks, 0, kChatterPeriod - 1) ||
        !InRange(tick, "FrameCount", s.FrameCount, 0, s.StepPeriod))
      return false;
    if (tick > intro_end_ && s.FrameCount == 0) ++figure_steps_;
    // The tick that ends the intro already counts 1, so the chatter speaks in
    // the 80th tick of the main phase and every 80 ticks after.
    const bool due = (tick - intro_end_) % kChatterPeriod == kChatterPeriod - 1;
    if (chatter != (due ? 1 : 0))
      return Fail(tick, std::to_string(chatter) + " chatter clips where " + (due ? "1 is" : "none is") + " due");
    return true;
  }

  double Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  }

  unsigned long long seed_;
  long ticks_;
  long progress_every_;
  std::chrono::steady_clock::time_point started_;
  std::string violation_;
  long intro_end_ = -1;
  long chatter_clips_ = 0, welcome_clips_ = 0, bounce_clips_ = 0, figure_steps_ = 0;
  long slider_applied_ = 0, slider_ignored_ = 0;
  int expected_period_ = 0;
  long rss_first_tick_ = 0, rss_tenth_ = 0, rss_max_after_tenth_ = 0;
};

}  // namespace runner
