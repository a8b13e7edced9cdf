// The main window: one borderless 800 x 600 window that owns every component
// and the scene. Members are declared in the stored creation order, so C++
// destroys them last-created first, as shutdown requires: the sound lists go
// while the device is still open, the device last.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "app/cli/options.h"
#include "app/dxdraw.h"
#include "app/frame_timer.h"
#include "app/panel.h"
#include "media/image_list.h"
#include "media/wave_list.h"
#include "scene/scene.h"

namespace app {

// The native window and its renderer; made first, released last.
class NativeWindow {
 public:
  NativeWindow();
  ~NativeWindow();
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;
  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

class TForm1 : private scene::SpeedSlider {
 public:
  static constexpr int kLeft = 216, kTop = 113, kClientWidth = 800, kClientHeight = 600;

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
  void DXTimerTimer();
  // Composes the panel and the drawing area and presents the window.
  void Present(SDL_Texture* area);
  // Presents again when the panel changed or the window was exposed while
  // no tick presents (the drawing area failed, or the window is inactive).
  void RepaintIfNeeded();

  SDL_Window* Window() const { return Native.Window(); }

  bool Closing = false;
  bool Active = false;

  NativeWindow Native;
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
  SDL_Texture* PanelTexture = nullptr;
  bool Shown = false;
  bool Repaint = true;
};

}  // namespace app
