#include "scene/scene.h"

namespace scene {

namespace {

// DXImageList items.
constexpr int kLogo = 0, kBackground = 1, kIntroPic = 2, kCitron = 3, kBasilikum = 4, kKniv = 5;
// DXWaveListVelkommen items.
constexpr int kDoing = 3;

constexpr int kHoldTicks = 70;       // the logo hangs at the top this long
constexpr double kFloor = 500.0;     // logo top at which its bottom meets the area's bottom
constexpr double kGravity = 0.3;
constexpr double kBounceDivisor = 1.5;
constexpr double kRestBand = 0.3;
constexpr int kSettleLimit = 120;
constexpr int kBounceSounds = 7;
constexpr int kLogoX = 6;

constexpr int kArmBaseline = 188;
constexpr int kHeadX = 172, kHeadY = 70;
constexpr int kLeftArmX = 276;
constexpr int kRightArmRightEdge = 178;
constexpr int kCitronX = 414, kCitronY = 300;
constexpr int kBasilX = 53, kBasilY = 346;
constexpr int kKnifeX = 196, kKnifeY = 329;

constexpr int kPhrases = 15;
constexpr int kVoices = 3;

// Props lie on the table unless the right hand holds them.
constexpr bool BasilOnTable(int harm_frame) { return harm_frame < 3 || harm_frame > 8; }
constexpr bool KnifeOnTable(int harm_frame) { return harm_frame < 10 || harm_frame > 14; }

}  // namespace

void Scene::FormCreate(std::uint64_t seed) {
  random_.Seed(seed);
  state_ = SceneState{};
  state_.LogoY = 0.0;
  state_.FrameCount = 0;
  state_.IntroRunning = true;
  state_.LogoSpeed = 0.1;
  state_.StepPeriod = 5;
  state_.HeadFrame = random_(9);
  state_.ArmYOffsets = kArmYOffsets;
  state_.VArmFrame = 5;
  state_.HArmFrame = 0;
  state_.ChatterTicks = 0;
  state_.ChatterPeriod = 80;
  state_.Voice = 1;
  WelcomeCue();
}

void Scene::DXTimerTimer() {
  media::Surface& surface = parts_.DXDraw.Surface();

  // The figure steps before anything is drawn, so the props on the table
  // follow the right-arm frame drawn in this same tick: a prop is never in
  // the hand and on the table at once, nor in neither place.
  const bool figure = !state_.IntroRunning;
  if (figure) AnimateFigure();

  if (!state_.IntroRunning) {
    parts_.DXImageList.Items(kBackground).Draw(surface, 0, 0, 0);
  } else {
    parts_.DXImageList.Items(kIntroPic).Draw(surface, 0, 0, 0);
    if (state_.FrameCount < kHoldTicks) parts_.DXImageList.Items(kLogo).Draw(surface, kLogoX, 0, 0);
  }
  if (BasilOnTable(state_.HArmFrame)) parts_.DXImageList.Items(kBasilikum).Draw(surface, kBasilX, kBasilY, 0);
  if (KnifeOnTable(state_.HArmFrame)) parts_.DXImageList.Items(kKniv).Draw(surface, kKnifeX, kKnifeY, 0);

  // The figure follows the phase the tick began in, the rest reads it
  // afresh: in the tick that ends the intro the figure is not drawn yet, but
  // the chatter already counts.
  if (figure) DrawFigure();
  if (state_.IntroRunning) {
    if (state_.FrameCount >= kHoldTicks)
      DropLogo();
    else
      ++state_.FrameCount;
  }
  parts_.DXDraw.Flip();
  if (state_.IntroRunning) return;
  ChatterStep();
}

void Scene::TrackBarChange(int position) {
  state_.StepPeriod = 11 - position;
  // The figure steps when FrameCount equals StepPeriod; a count left above a
  // lowered period would never meet it again.
  state_.FrameCount = 0;
}

void Scene::DropLogo() {
  if (state_.LogoY > kFloor) {
    ++state_.BounceCount;
    if (state_.BounceCount < kBounceSounds + 1) parts_.DXWaveListVelkommen.Items(kDoing).PlayClip(false);
    state_.LogoSpeed = -state_.LogoSpeed / kBounceDivisor;
    state_.LogoY = kFloor;
    if (state_.LogoSpeed >= -kRestBand && state_.LogoSpeed <= kRestBand) {
      ++state_.FrameCount;
      if (state_.FrameCount > kSettleLimit) {
        state_.IntroRunning = false;
        state_.FrameCount = 0;
        parts_.TrackBar.SetEnabled(true);
      }
    }
  } else {
    state_.LogoSpeed += kGravity;
    state_.LogoY += state_.LogoSpeed;
  }
  media::Surface& surface = parts_.DXDraw.Surface();
  parts_.DXImageList.Items(kIntroPic).Draw(surface, 0, 0, 0);
  parts_.DXImageList.Items(kLogo).Draw(surface, kLogoX, static_cast<int>(state_.LogoY), 0);
}

void Scene::AnimateFigure() {
  ++state_.FrameCount;
  if (state_.FrameCount == state_.StepPeriod) {
    state_.FrameCount = 0;
    // Four independent one-in-three chances, always drawn in this order.
    if (random_(3) == 1) state_.HeadFrame = random_(9);
    if (random_(3) == 1) {
      state_.HeadDX = random_(10) - 5;
      state_.HeadDY = random_(13) - 5;
    }
    if (random_(3) == 1) {
      state_.VArmFrame += random_(3) - 1;
      if (state_.VArmFrame > 9) state_.VArmFrame = 9;
      if (state_.VArmFrame < 0) state_.VArmFrame = 0;
    }
    if (random_(3) == 1) {
      state_.HArmFrame += random_(3) - 1;
      if (state_.HArmFrame > 17) state_.HArmFrame = 0;
      if (state_.HArmFrame < 0) state_.HArmFrame = 17;
    }
  }
}

void Scene::DrawFigure() {
  media::Surface& surface = parts_.DXDraw.Surface();
  parts_.DXImageListParts.Items(state_.HeadFrame).Draw(surface, kHeadX + state_.HeadDX, kHeadY + state_.HeadDY, 0);
  parts_.DXImageListParts.Items(state_.VArmFrame + 10)
      .Draw(surface, kLeftArmX, kArmBaseline + state_.ArmYOffsets[static_cast<std::size_t>(state_.VArmFrame)], 0);
  media::ImageItem& right_arm = parts_.DXImageListHArm.Items(state_.HArmFrame);
  const int width = right_arm.Width();
  right_arm.Draw(surface, kRightArmRightEdge - width,
                 kArmBaseline + state_.ArmYOffsets[static_cast<std::size_t>(10 + state_.HArmFrame)], 0);
  if (state_.VArmFrame < 5) parts_.DXImageList.Items(kCitron).Draw(surface, kCitronX, kCitronY, 0);
}

void Scene::WelcomeCue() { parts_.DXWaveListVelkommen.Items(random_(3)).PlayClip(false); }

void Scene::ChatterStep() {
  // The voice is checked before counting, so a clip started in this tick
  // already speaks with the new variant.
  if (random_(200) == 1) state_.Voice = random_(kVoices);
  // After a failed clip the count runs on past the period; let it wrap as a
  // 32-bit counter does rather than overflow.
  state_.ChatterTicks = static_cast<std::int32_t>(static_cast<std::uint32_t>(state_.ChatterTicks) + 1u);
  if (state_.ChatterTicks == state_.ChatterPeriod) {
    parts_.DXWaveList.Items(kVoices * random_(kPhrases) + state_.Voice).PlayClip(false);
    state_.ChatterTicks = 0;
  }
}

}  // namespace scene
