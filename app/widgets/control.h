// The base of every control: where it sits, whether it is enabled, focused
// and a tab stop, the behaviour hooks the form calls with input, and the
// paint hook. Behaviour (the hooks) lives in each control's own .cpp;
// painting lives in paint.cpp, so the look can change without touching
// what a control does.
#pragma once

#include <cstdint>

#include "app/widgets/canvas.h"
#include "app/widgets/geometry.h"
#include "app/widgets/input.h"

namespace app::widgets {

class Form;

class Control {
 public:
  // `bounds` in the form's coordinates.
  explicit Control(Rect bounds) : bounds_(bounds) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const Rect& Bounds() const { return bounds_; }
  // The control that contains this one (a group box) or null; painting is
  // clipped to it.
  const Control* Parent() const { return parent_; }
  void SetParent(const Control* parent) { parent_ = parent; }

  bool Enabled() const { return enabled_; }
  // Greys the control and makes it deaf to input; moves the focus away from
  // it when it is disabled while focused. Sends no notification.
  void SetEnabled(bool enabled);
  bool Focused() const { return focused_; }

  int TabOrder = 0;
  bool TabStop = false;

  // --- Behaviour hooks, called by the form. Positions are relative to the
  // control's top-left corner; times are SDL milliseconds.
  // Whether a mouse press at `local` goes to this control.
  virtual bool WantsMouse(Point local) const { (void)local; return false; }
  // Whether the control can hold the keyboard focus (when enabled).
  virtual bool Focusable() const { return false; }
  virtual void MouseDown(Point local, std::uint32_t time) { (void)local; (void)time; }
  virtual void MouseMove(Point local) { (void)local; }
  virtual void MouseUp(Point local) { (void)local; }
  // The mouse action ended without a button release (focus or enable lost).
  virtual void CaptureLost() {}
  // Return true when the key was used.
  virtual bool KeyDown(const KeyInput& key) { (void)key; return false; }
  virtual bool KeyUp(const KeyInput& key) { (void)key; return false; }
  // The mouse wheel turned `notches` notches: positive down or right,
  // negative up or left. Return true when the control used it.
  virtual bool MouseWheel(int notches) { (void)notches; return false; }
  virtual void FocusChanged() {}
  // Called regularly by the owner's loop for timed behaviour (auto-repeat).
  virtual void Tick(std::uint32_t now) { (void)now; }

  // Draws the control; the canvas's origin is the control's top-left corner
  // and its clip the control's rectangle within its parent's.
  virtual void Paint(Canvas& canvas) const = 0;

 protected:
  // Marks the form for repainting; call whenever something visible changed.
  void Invalidate();
  void SetBoundsSize(int w, int h) { bounds_.W = w; bounds_.H = h; }

 private:
  friend class Form;
  Rect bounds_;
  const Control* parent_ = nullptr;
  Form* form_ = nullptr;
  bool enabled_ = true;
  bool focused_ = false;
};

}  // namespace app::widgets
