#include "app/widgets/button.h"

#include <utility>

namespace app::widgets {

Button::Button(Rect bounds, TextImage caption) : Control(bounds), caption_(std::move(caption)) {}

void Button::SetState(bool mouse_held, bool mouse_inside, bool space_held) {
  const bool was_pressed = Pressed();
  mouse_held_ = mouse_held;
  mouse_inside_ = mouse_inside;
  space_held_ = space_held;
  if (Pressed() != was_pressed) Invalidate();
}

void Button::Click() {
  if (OnClick) OnClick();
}

void Button::MouseDown(Point, std::uint32_t) { SetState(true, true, space_held_); }

void Button::MouseMove(Point local) {
  SetState(mouse_held_, Rect{0, 0, Bounds().W, Bounds().H}.Contains(local), space_held_);
}

void Button::MouseUp(Point local) {
  const bool inside = Rect{0, 0, Bounds().W, Bounds().H}.Contains(local);
  SetState(false, false, space_held_);
  if (inside) Click();
}

void Button::CaptureLost() { SetState(false, false, space_held_); }

bool Button::KeyDown(const KeyInput& key) {
  switch (key.Code) {
    case Key::Enter:
      Click();
      return true;
    case Key::Space:
      SetState(mouse_held_, mouse_inside_, true);
      return true;
    default:
      return false;
  }
}

bool Button::KeyUp(const KeyInput& key) {
  if (key.Code != Key::Space || !space_held_) return false;
  SetState(mouse_held_, mouse_inside_, false);
  Click();
  return true;
}

void Button::FocusChanged() {
  // A Space held while the focus leaves is dropped without a click.
  if (!Focused()) SetState(mouse_held_, mouse_inside_, false);
  Invalidate();
}

}  // namespace app::widgets
