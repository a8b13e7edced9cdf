// The scene: the frame-driven state machine of the drawing area. FormCreate
// sets it up; the main loop calls DXTimerTimer once per tick; the speed slider
// calls TrackBarChange between ticks. It draws and plays only through the
// narrow faces below, so the program, the tests and the headless runner all
// run this same code.
#pragma once

#include <cstdint>

#include "media/lists.h"
#include "scene/random.h"
#include "scene/scene_state.h"

namespace scene {

// The drawing area as the scene sees it.
class DrawArea {
 public:
  virtual ~DrawArea() = default;
  // The back surface every frame is drawn into (514 x 600). While the area is
  // not initialised the image lists draw nothing on it.
  virtual media::Surface& Surface() = 0;
  // Presents the back surface.
  virtual void Flip() = 0;
};

// The speed slider as the scene sees it: the intro enables it once.
class SpeedSlider {
 public:
  virtual ~SpeedSlider() = default;
  virtual void SetEnabled(bool enabled) = 0;
};

// The components the scene works with; the main window owns them all.
struct SceneParts {
  DrawArea& DXDraw;
  media::ImageList& DXImageList;
  media::ImageList& DXImageListParts;
  media::ImageList& DXImageListHArm;
  media::WaveList& DXWaveList;
  media::WaveList& DXWaveListVelkommen;
  SpeedSlider& TrackBar;
};

class Scene {
 public:
  explicit Scene(SceneParts parts) : parts_(parts) {}

  // Seeds the generator, sets up the state and starts a welcome clip.
  void FormCreate(std::uint64_t seed);
  // One tick: advance the figure, draw the frame, present, maybe chatter.
  void DXTimerTimer();
  // The slider's change handler, with the slider's current position (1..10).
  void TrackBarChange(int position);

  const SceneState& State() const { return state_; }
  // For tests that start from a chosen state.
  SceneState& MutableState() { return state_; }

 private:
  void DropLogo();
  // Advances the figure by one tick; DrawFigure then draws it over the props.
  void AnimateFigure();
  void DrawFigure();
  void WelcomeCue();
  void ChatterStep();

  SceneParts parts_;
  SceneState state_;
  Random random_;
};

}  // namespace scene
