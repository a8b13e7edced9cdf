// The record of animation variables the main window holds for the whole run.
#pragma once

#include <array>
#include <cstdint>

namespace scene {

struct SceneState {
  bool IntroRunning = false;
  std::int32_t FrameCount = 0;
  double LogoY = 0.0;
  double LogoSpeed = 0.0;
  std::int32_t BounceCount = 0;
  std::int32_t HeadFrame = 0;
  std::int32_t HeadDX = 0;
  std::int32_t HeadDY = 0;
  std::int32_t StepPeriod = 0;
  std::int32_t VArmFrame = 0;
  std::int32_t HArmFrame = 0;
  std::array<std::int32_t, 28> ArmYOffsets{};
  std::int32_t ChatterTicks = 0;
  std::int32_t ChatterPeriod = 0;
  std::int32_t Voice = 0;
};

// Vertical offsets of the arm frames from the common arm baseline: entries 0..9
// for the left-arm frames, 10 + f for right-arm frame f. They fit the sizes of
// the arm pictures, so each sleeve meets its shoulder.
inline constexpr std::array<std::int32_t, 28> kArmYOffsets = {
    -63, -128, -165, -5, 0, 0, 0, 0, 0, -44,                         // left arm, frames 0..9
    -44, 0, 0, 0, 0, -14, -171, -32, 0, 0, 0, 0, 0, -137, 0, 0, 0, 0  // right arm, frames 0..17
};

}  // namespace scene
