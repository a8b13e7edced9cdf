// The screen: the main window, the way it takes the display and the way
// frames reach it, behind one face that the main window and the drawing area
// call. Call order: construct (hidden window, presenter) -> Show and Take
// (once; Take first where TakeBeforeShow) -> Present ... -> GiveBack (on
// every way out; repeatable).
// Positions from input events go through ToLogical: the window may be any
// size, the picture is always 800 x 600 logical pixels, letterboxed.
#pragma once

#include <SDL.h>

#include <memory>
#include <span>
#include <string>

#include "app/cli/options.h"
#include "app/display/geometry.h"
#include "app/display/policy.h"
#include "app/display/presenter.h"

namespace app::display {

class Screen {
 public:
  // Makes the hidden main window and its presenter. Throws media::Error
  // ("The window cannot be made: ...") when SDL cannot.
  explicit Screen(const cli::Options& options);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  SDL_Window* Window() const { return window_; }
  // For --verbose and the benchmarks: which presenter, and why.
  const std::string& PresenterChoice() const { return presenter_why_; }
  const char* PolicyName() const { return policy_->Name(); }

  void Show();
  bool Shown() const;
  bool TakeBeforeShow() const { return policy_->TakeBeforeShow(); }
  bool PresentsOnShow() const { return policy_->PresentsOnShow(); }
  // Takes the display as the policy says; throws media::Error with the text
  // for the error box. Call once, after Show.
  void Take();
  void GiveBack();
  // F11.
  void ToggleFullScreen();
  // In full screen, switching to another application loses the display.
  bool FullScreen() const;
  // Another application took the focus.
  void FocusLost();

  // Shows the changed parts of the picture (logical pixels); an empty list
  // shows nothing, unless the whole window is due (Invalidate, a new size).
  void Present(const Picture& picture, std::span<const Rect> logical);
  // The next Present shows every pixel: after an expose, a restore, a focus
  // change or a new window size.
  void Invalidate() { whole_ = true; }
  bool WholeDue() const { return whole_; }
  // The renderer's textures or device went away.
  void ResetPresenter();

  // A window position (events) in logical pixels; the bars clamp to the edge.
  Point ToLogical(int x, int y) const;
  // Rewrites the positions of a mouse event into logical pixels.
  void MapMouse(SDL_Event& event) const;

 private:
  // What the window manager did with the window, for a while after F11.
  void Follow();

  std::unique_ptr<Policy> policy_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Presenter> presenter_;
  std::string presenter_why_;
  bool taken_ = false;
  bool shown_due_ = false;
  bool whole_ = true;
  // After F11: whether, and when (SDL_GetTicks), what the window manager did
  // is looked at.
  bool follow_due_ = false;
  Uint32 follow_at_ = 0;
};

}  // namespace app::display
