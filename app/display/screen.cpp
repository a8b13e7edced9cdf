#include "app/display/screen.h"

#include <string>
#include <utility>

#include "app/display/letterbox.h"
#include "app/display/x11_window.h"
#include "media/errors.h"

namespace app::display {

namespace {

// How long after F11 the window's real state is looked at: a window manager
// has answered by then (mutter, which may take the way back for a
// full-screen request and hold the window full screen, included). Looked at
// earlier, a window manager still busy with the request would seem to have
// refused it, and the program would undo the user's F11.
constexpr Uint32 kFollowAfterMs = 2000;

}  // namespace

Screen::Screen(const cli::Options& options) : policy_(MakePolicy(options.Display)) {
  // Switching to another application in the desktop's full screen leaves
  // the desktop as it is; only a switched mode is given back while away, by
  // SDL or by the policy (FocusLost) where SDL's way would lose the layout.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, policy_->MinimiseOnFocusLoss() ? "1" : "0");
  const SDL_Rect bounds = policy_->WindowBounds();
  window_ = SDL_CreateWindow("Bramsvig", bounds.x, bounds.y, bounds.w, bounds.h, SDL_WINDOW_HIDDEN | policy_->WindowFlags());
  if (window_ == nullptr) throw media::Error(std::string("The window cannot be made: ") + SDL_GetError());
  display::PresenterChoice choice = MakePresenter(window_, options.Present);
  if (choice.Made == nullptr) {
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    throw media::Error("The window cannot be made: " + error);
  }
  presenter_ = std::move(choice.Made);
  WatchX11Window(window_);
  presenter_why_ = std::move(choice.Why);
}

Screen::~Screen() {
  GiveBack();
  presenter_.reset();  // the renderer goes before its window
  // SDL would wait forever for the unmap of a window destroyed from outside.
  if (!X11WindowGone()) SDL_DestroyWindow(window_);
}

void Screen::Show() {
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  shown_due_ = true;
  whole_ = true;
}

bool Screen::Shown() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0; }

void Screen::Take() {
  taken_ = true;
  whole_ = true;
  policy_->Take(window_);
}

void Screen::GiveBack() {
  if (!taken_) return;
  taken_ = false;
  // A window destroyed from outside has nothing left to give back (and SDL
  // would wait for it forever); a switched mode comes back by the guardian.
  if (X11WindowGone()) return;
  policy_->GiveBack(window_);
}

void Screen::ToggleFullScreen() {
  policy_->ToggleFullScreen(window_);
  whole_ = true;
  follow_due_ = true;
  follow_at_ = SDL_GetTicks() + kFollowAfterMs;
}

void Screen::Follow() {
  if (!follow_due_ || !SDL_TICKS_PASSED(SDL_GetTicks(), follow_at_)) return;
  follow_due_ = false;
  if (policy_->Follow(window_)) whole_ = true;
}

bool Screen::FullScreen() const { return policy_->FullScreen(window_); }

void Screen::FocusLost() { policy_->FocusLost(window_); }

void Screen::Present(const Picture& picture, std::span<const Rect> logical) {
  Follow();
  if (!whole_ && logical.empty()) return;
  const bool whole = whole_;
  whole_ = false;
  if (!presenter_->Present(picture, logical, whole)) whole_ = true;
  // What the policy does once the window is up (the desktop's full-screen
  // request, which SDL follows with a wait of up to 100 ms for the window
  // manager) comes after the first picture, so the window never stands empty.
  if (std::exchange(shown_due_, false)) policy_->Shown(window_);
}

void Screen::ResetPresenter() {
  presenter_->Reset();
  whole_ = true;
}

Point Screen::ToLogical(int x, int y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return display::ToLogical(Letterbox(kLogicalWidth, kLogicalHeight, w, h), kLogicalWidth, kLogicalHeight, x, y);
}

void Screen::MapMouse(SDL_Event& event) const {
  auto map = [this](Sint32& x, Sint32& y) {
    const Point p = ToLogical(x, y);
    x = p.X;
    y = p.Y;
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: map(event.button.x, event.button.y); break;
    case SDL_MOUSEMOTION: map(event.motion.x, event.motion.y); break;
    case SDL_MOUSEWHEEL: map(event.wheel.mouseX, event.wheel.mouseY); break;
    default: break;
  }
}

}  // namespace app::display
