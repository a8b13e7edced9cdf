// A push button. Pressed by the mouse (clicks when released over it) or by
// Space (clicks when Space is released); Enter clicks at once. Takes the
// focus when pressed with the mouse.
#pragma once

#include <functional>

#include "app/widgets/control.h"
#include "app/widgets/text.h"

namespace app::widgets {

class Button : public Control {
 public:
  Button(Rect bounds, TextImage caption);

  std::function<void()> OnClick;

  // Drawn pushed in: the mouse holds it and is over it, or Space holds it.
  bool Pressed() const { return (mouse_held_ && mouse_inside_) || space_held_; }

  bool WantsMouse(Point) const override { return true; }
  bool Focusable() const override { return true; }
  void MouseDown(Point local, std::uint32_t time) override;
  void MouseMove(Point local) override;
  void MouseUp(Point local) override;
  void CaptureLost() override;
  bool KeyDown(const KeyInput& key) override;
  bool KeyUp(const KeyInput& key) override;
  void FocusChanged() override;
  void Paint(Canvas& canvas) const override;

 private:
  void SetState(bool mouse_held, bool mouse_inside, bool space_held);
  void Click();

  TextImage caption_;
  bool mouse_held_ = false;
  bool mouse_inside_ = false;
  bool space_held_ = false;
};

}  // namespace app::widgets
