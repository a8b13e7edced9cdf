// The control panel on the left of the main window (x 0..285): captions, the
// speed slider, the version, credits and home-page boxes and the quit button.
// The main window feeds it SDL events in window coordinates (800 x 600) and
// composes the panel surface into each presentation; the panel redraws that
// surface only when one of its controls changed.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/text.h"

namespace app {

class ControlPanel {
 public:
  struct Handlers {
    // OnChange of the slider, with the slider's position already up to date.
    std::function<void(int position)> TrackBarChange;
    // OnClick of the quit button.
    std::function<void()> Button2Click;
  };

  static constexpr int kWidth = 286;
  static constexpr int kHeight = 600;

  // Every caption the panel shows, as shown, with its font, in creation
  // order: what the web build draws at build time (tools/captions).
  struct Caption {
    widgets::FontSpec Font;
    std::string Text;
  };
  static std::vector<Caption> Captions();

  explicit ControlPanel(Handlers handlers);
  ~ControlPanel();
  ControlPanel(const ControlPanel&) = delete;
  ControlPanel& operator=(const ControlPanel&) = delete;

  // Mouse and keyboard events, mouse positions in window pixels. Returns true
  // when the panel used the event.
  bool HandleEvent(const SDL_Event& event);
  // The window became active: the first enabled tab stop takes the focus
  // (a focus still valid from before is kept).
  void Activate();
  // The window lost the focus: a mouse action on a control ends (the slider
  // sends its closing notification) and the focus is hidden until Activate.
  void Deactivate();
  // Timed behaviour: holding the mouse beside the slider's thumb repeats the
  // page steps. Call from the loop with SDL_GetTicks(); without it a click
  // beside the thumb makes one page step.
  void Tick(std::uint32_t now_ms);

  void SetTrackBarEnabled(bool enabled);
  // Who may take the keyboard focus when Tab goes round the panel's stops
  // (see widgets::Form::TabLeaves).
  void SetTabLeaves(std::function<bool(bool backwards)> leaves);
  bool TrackBarEnabled() const;
  int TrackBarPosition() const;

  enum class FocusedControl { None, Button2, TrackBar };
  FocusedControl Focus() const;

  // True when the panel must be drawn again before the next presentation.
  bool NeedsRedraw() const;
  // Draws the whole panel into an XRGB8888 surface of kWidth x kHeight.
  void Draw(SDL_Surface* target);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace app
