// The main window: one 800 x 600 window (full screen, or an ordinary window
// with --window) that owns every component and the scene. Members are
// declared in the stored creation order, so C++ destroys them last-created
// first, as shutdown requires: the sound lists go while the device is still
// open, the device last.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>

#include "app/cli/options.h"
#include "app/display/screen.h"
#include "app/dxdraw.h"
#include "app/frame_timer.h"
#include "app/panel.h"
#include "media/image_list.h"
#include "media/wave_list.h"
#include "scene/scene.h"

namespace app {

class TForm1 : private scene::SpeedSlider {
 public:
  // Creates the window hidden with all its components, opens the sound device
  // and runs FormCreate with the given seed. Throws media::Error when the
  // window cannot be made (a damaged picture, no window from SDL).
  explicit TForm1(const cli::Options& options);
  ~TForm1() override;

  // Shows the window; on this first showing the drawing area initialises.
  // An error there goes to the error box; the program runs on.
  void Show();
  // Asked by the quit button, or by the window system after the drawing
  // area has finalised. The main loop ends after it.
  void Close() { Closing = true; }
  // A close request from the window system: the drawing area gives the
  // display back at once, then the window closes.
  void CloseRequest();

  // The main loop's share: every pending event, then one idle pass: the
  // slider's page repeat, the voice reclaim, a repaint, and the tick when it
  // is due. Each step goes through the one error boundary. Idle returns true
  // when a tick ran; NextWakeIn says how long the loop may sleep.
  void HandleEvent(const SDL_Event& event);
  bool Idle(std::uint32_t now);
  std::uint32_t NextWakeIn(std::uint32_t now) const;
  // The web page's loop: the intro needs only what comes first; the
  // kitchen, the cook and his chatter come later (media::EmbeddedFilesComplete),
  // and once they are there their pictures and clips are made afresh.
  bool IntroRunning() const { return Scene.State().IntroRunning; }
  void LaterFilesArrived();
  void DXTimerTimer();
  // Presents the changed parts of the drawing area (area pixels) and the
  // panel when one of its controls changed.
  void PresentArea(std::span<const display::Rect> changed);
  // Presents when the panel changed or the whole window is due while no tick
  // presents (the drawing area failed, or the window is inactive).
  void RepaintIfNeeded();

  SDL_Window* Window() const { return Screen.Window(); }

  bool Closing = false;
  bool Active = false;

  // The window and its way to the screen; made first, released last.
  display::Screen Screen;
  // Controls: the drawing area and the panel (labels, quit button, slider,
  // boxes).
  TDXDraw DXDraw;
  ControlPanel Panel;
  // The other components, in stored order.
  media::TDXSound DXSound;
  media::TDXWaveList DXWaveList;
  media::TDXImageList DXImageList;
  FrameTimer DXTimer;
  media::TDXImageList DXImageListParts;
  media::TDXWaveList DXWaveListVelkommen;
  media::TDXImageList DXImageListHArm;

  scene::Scene Scene;

 private:
  void SetEnabled(bool enabled) override;  // the slider, for the scene
  void TrackBarChange(int position);
  void Button2Click() { Close(); }
  void SetActive(bool active);
  // Runs one step of the loop; an exception shows the error box and the
  // program carries on.
  template <typename Step>
  void Guarded(Step step);

  static constexpr std::uint32_t kReclaimInterval = 500;
  std::uint32_t LastReclaim = 0;

  SDL_Surface* PanelSurface = nullptr;
  bool Shown = false;
};

}  // namespace app
