// The drawing area on the right of the main window (window columns 286..799).
// On the main window's first showing it takes the display through the screen
// (full screen on the desktop, a real mode switch, or a window, as asked),
// makes the 514 x 600 back surface and has the image lists build their
// surfaces as they are first drawn. Flip hands the parts of the back surface that changed since the
// last frame to the main window, which presents them. After the display was
// lost (a minimise, a switch to another application in full screen, a
// renderer reset) the next Flip restores: a black frame, the lists rebuilt.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "app/display/frame_diff.h"
#include "app/display/screen.h"
#include "media/image_list.h"
#include "media/sdl_surface.h"
#include "scene/scene.h"

namespace app {

class TDXDraw : public scene::DrawArea, private media::DrawObserver {
 public:
  static constexpr int kLeft = display::kAreaPart.X, kTop = display::kAreaPart.Y;
  static constexpr int kWidth = display::kAreaPart.W, kHeight = display::kAreaPart.H;

  // present shows the given parts of the back surface (area pixels); Flip
  // calls it with what changed since the last presented frame.
  using PresentFn = std::function<void(std::span<const display::Rect> changed)>;
  TDXDraw(display::Screen& screen, PresentFn present);
  ~TDXDraw() override;

  // The image lists bind in stored order and are served last bound first.
  void Bind(media::TDXImageList& list) { lists_.push_back(&list); }

  // Takes the display; at most once per run: the display and the black back
  // surface (TakeDisplay), then the lists' surfaces, each built at its
  // picture's first draw (BuildListsWhenDrawn), so the first ticks wait only
  // for the few pictures they show: the intro needs four of the 45, the
  // cook's come seconds later. The main window shows its first frame, the
  // black one, between the two. TakeDisplay throws media::Error with the
  // message for the error box, having released everything it made; so does
  // a picture's first draw.
  void Initialize() {
    TakeDisplay();
    BuildListsWhenDrawn();
  }
  void TakeDisplay();
  void BuildListsWhenDrawn();
  // Gives the display back and releases the lists' surfaces. Safe to repeat.
  void Finalize();

  bool Initialized() const { return state_ == State::kInitialized; }
  // The display's surfaces went away; the next Flip restores them.
  void MarkLost();
  bool Lost() const { return lost_; }
  // While lost and not yet restored: the picture shows black, as the lost
  // surfaces would.
  void BlankLost();

  media::Surface& Surface() override { return surface_; }
  void Flip() override;
  // The back surface when initialised, else null (the plain face shows).
  SDL_Surface* Picture() const { return Initialized() ? surface_.Get() : nullptr; }

 private:
  enum class State { kLoaded, kInitializing, kInitialized, kRestoring, kFailed, kFinalized };
  void Restore();
  void BuildLists();
  void Drawn(const void* picture, int x, int y, int w, int h) override;

  display::Screen& screen_;
  PresentFn present_;
  std::vector<media::TDXImageList*> lists_;
  State state_ = State::kLoaded;
  bool attempted_ = false;
  bool lost_ = false;
  media::SdlSurface surface_;
  display::FrameDiff diff_{kWidth, kHeight};
};

}  // namespace app
