#include "app/dxdraw.h"

#include "media/errors.h"

namespace app {

TDXDraw::TDXDraw(display::Screen& screen, PresentFn present) : screen_(screen), present_(std::move(present)) {}

TDXDraw::~TDXDraw() { Finalize(); }

void TDXDraw::TakeDisplay() {
  if (attempted_) return;
  attempted_ = true;  // a failed attempt is never repeated
  state_ = State::kInitializing;
  try {
    screen_.Take();
    if (!surface_.Make(kWidth, kHeight)) throw media::Error(media::Format(media::kCannotBeMade, std::string("Surface")));
  } catch (...) {
    surface_.Release();
    screen_.GiveBack();
    state_ = State::kFailed;
    throw;
  }
  surface_.SetObserver(this);
  state_ = State::kInitialized;
  surface_.FillBlack();
  diff_.Invalidate();
}

void TDXDraw::BuildLists() {
  for (auto it = lists_.rbegin(); it != lists_.rend(); ++it) (*it)->BuildSurfaces();
}

void TDXDraw::BuildListsWhenDrawn() {
  for (media::TDXImageList* list : lists_) list->BuildSurfacesWhenDrawn();
}

void TDXDraw::Finalize() {
  if (state_ != State::kInitialized && state_ != State::kRestoring && state_ != State::kInitializing) return;
  state_ = State::kFinalized;
  for (auto it = lists_.rbegin(); it != lists_.rend(); ++it) (*it)->ReleaseSurfaces();
  surface_.Release();
  // Leaving full screen gives the desktop its own mode back at once.
  screen_.GiveBack();
}

void TDXDraw::MarkLost() {
  if (Initialized()) lost_ = true;
}

void TDXDraw::BlankLost() {
  if (lost_ && Initialized()) surface_.FillBlack();
}

void TDXDraw::Drawn(const void* picture, int x, int y, int w, int h) { diff_.Record({picture, x, y, w, h}); }

void TDXDraw::Restore() {
  // Ticks may still come between the minimise and the focus loss; while the
  // window is minimised there is no screen to restore to, so the surfaces
  // stay lost and the black frame comes when the window is back.
  // Away in another application, full screen, is the same: the black frame
  // is the first one shown on the way back.
  const Uint32 flags = SDL_GetWindowFlags(screen_.Window());
  if (flags & SDL_WINDOW_MINIMIZED) return;
  if (screen_.FullScreen() && !(flags & SDL_WINDOW_INPUT_FOCUS)) return;
  state_ = State::kRestoring;
  lost_ = false;
  surface_.FillBlack();
  diff_.Invalidate();
  screen_.Invalidate();
  state_ = State::kInitialized;
  // An error from a list while rebuilding passes through Flip to the tick.
  BuildLists();
}

void TDXDraw::Flip() {
  if (state_ != State::kInitialized) return;
  if (lost_) {
    // What this tick drew went with the lost surfaces: its draws are not
    // what the screen will show.
    diff_.EndFrame();
    Restore();
    if (lost_) return;
  }
  present_(diff_.EndFrame());
}

}  // namespace app
