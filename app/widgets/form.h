// A form: the controls of one window area in creation order, the keyboard
// focus and tab order, mouse capture, and the translation of SDL events into
// the controls' behaviour hooks. It paints all controls into a surface and
// remembers whether anything changed since the last paint.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/widgets/control.h"

namespace app::widgets {

class Form {
 public:
  // `area` in window pixels: the part of the window this form covers.
  Form(Rect area, Color color) : area_(area), color_(color) {}

  // Adds a control; controls are painted in the order they were added and
  // later ones lie on top for the mouse.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto control = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *control;
    ref.form_ = this;
    controls_.push_back(std::move(control));
    dirty_ = true;
    return ref;
  }

  // Mouse positions in window pixels. Returns true when a control used the
  // event or it fell on the form's area.
  bool HandleEvent(const SDL_Event& event);
  bool MouseDown(Point window_point, std::uint32_t time);
  bool MouseMove(Point window_point);
  bool MouseUp(Point window_point);
  // The wheel turned with the pointer at `window_point`: the control under
  // the pointer takes it, else the focused one.
  bool MouseWheel(Point window_point, int notches);
  bool KeyDown(const KeyInput& key);
  bool KeyUp(const KeyInput& key);
  // Ends a mouse action the window can no longer finish (it lost the focus).
  void CancelMouse();

  // The window became active: the control that had the focus when the
  // window was deactivated gets it back if it still can take it; otherwise
  // the first enabled tab stop in tab order takes it.
  void Activate();
  // The window lost the focus: a mouse action under way ends, and the
  // focused control loses the focus until Activate.
  void Deactivate();
  void SetFocus(Control* control);
  Control* Focus() const { return focus_; }
  // Asked when Tab would go round past the last tab stop (Shift+Tab: before
  // the first). True when the window's host took the keyboard focus instead:
  // then no control has it, and the next Tab comes back to the first (last).
  std::function<bool(bool backwards)> TabLeaves;
  void Tick(std::uint32_t now);

  bool NeedsRedraw() const { return dirty_; }
  void Invalidate() { dirty_ = true; }
  // Paints the whole form into `target`, whose top-left is the form's.
  void Paint(SDL_Surface* target);

 private:
  friend class Control;
  void ControlEnabledChanged(Control& control);
  // The tab stop after (or before) `from` in tab order, wrapping around;
  // the first (or last) one when `from` is none of them.
  Control* NextTabStop(const Control* from, bool backwards) const;
  Point ToLocal(const Control& c, Point window_point) const {
    return {window_point.X - area_.X - c.Bounds().X, window_point.Y - area_.Y - c.Bounds().Y};
  }

  Rect area_;
  Color color_;
  std::vector<std::unique_ptr<Control>> controls_;
  Control* focus_ = nullptr;
  Control* saved_focus_ = nullptr;  // while deactivated
  Control* capture_ = nullptr;
  bool dirty_ = true;
};

}  // namespace app::widgets
