#include "app/widgets/form.h"

#include <algorithm>

namespace app::widgets {

namespace {

Key KeyFromSdl(SDL_Keycode code) {
  switch (code) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    default: return Key::Other;
  }
}

KeyInput KeyFromEvent(const SDL_KeyboardEvent& key) {
  return {KeyFromSdl(key.keysym.sym), (key.keysym.mod & KMOD_SHIFT) != 0, key.repeat != 0};
}

}  // namespace

void Control::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Invalidate();
  if (form_ != nullptr) form_->ControlEnabledChanged(*this);
}

void Control::Invalidate() {
  if (form_ != nullptr) form_->Invalidate();
}

bool Form::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      return MouseDown({event.button.x, event.button.y}, event.button.timestamp);
    case SDL_MOUSEMOTION:
      return MouseMove({event.motion.x, event.motion.y});
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      return MouseUp({event.button.x, event.button.y});
    case SDL_MOUSEWHEEL: {
      // Natural scrolling reports the finger's way reversed; the notches
      // count the wheel's own way, as the keys do.
      const int flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
      return MouseWheel({event.wheel.mouseX, event.wheel.mouseY}, flip * (event.wheel.x - event.wheel.y));
    }
    case SDL_KEYDOWN:
      return KeyDown(KeyFromEvent(event.key));
    case SDL_KEYUP:
      return KeyUp(KeyFromEvent(event.key));
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Activate();
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Deactivate();
      return false;
    default:
      return false;
  }
}

bool Form::MouseDown(Point window_point, std::uint32_t time) {
  if (capture_ != nullptr) return true;
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control& c = **it;
    const Point local = ToLocal(c, window_point);
    if (!c.Enabled() || !Rect{0, 0, c.Bounds().W, c.Bounds().H}.Contains(local) || !c.WantsMouse(local)) continue;
    if (c.Focusable()) SetFocus(&c);
    capture_ = &c;
    c.MouseDown(local, time);
    return true;
  }
  return area_.Contains(window_point);
}

bool Form::MouseMove(Point window_point) {
  if (capture_ == nullptr) return false;
  capture_->MouseMove(ToLocal(*capture_, window_point));
  return true;
}

bool Form::MouseUp(Point window_point) {
  if (capture_ == nullptr) return false;
  Control* c = std::exchange(capture_, nullptr);
  c->MouseUp(ToLocal(*c, window_point));
  return true;
}

bool Form::MouseWheel(Point window_point, int notches) {
  // A drag or a held page click owns the slider until the button is up.
  if (capture_ != nullptr || notches == 0) return capture_ != nullptr;
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control& c = **it;
    const Point local = ToLocal(c, window_point);
    if (c.Enabled() && Rect{0, 0, c.Bounds().W, c.Bounds().H}.Contains(local) && c.MouseWheel(notches)) return true;
  }
  return focus_ != nullptr && focus_->MouseWheel(notches);
}

void Form::CancelMouse() {
  if (Control* c = std::exchange(capture_, nullptr)) c->CaptureLost();
}

bool Form::KeyDown(const KeyInput& key) {
  if (key.Code == Key::Tab) {
    Control* next = NextTabStop(focus_, key.Shift);
    const bool goes_round = focus_ != nullptr && next == NextTabStop(nullptr, key.Shift);
    if (goes_round && TabLeaves && TabLeaves(key.Shift)) {
      SetFocus(nullptr);
      return true;
    }
    if (next != nullptr) SetFocus(next);
    return true;
  }
  return focus_ != nullptr && focus_->KeyDown(key);
}

bool Form::KeyUp(const KeyInput& key) { return focus_ != nullptr && focus_->KeyUp(key); }

void Form::SetFocus(Control* control) {
  if (control == focus_) return;
  Control* old = std::exchange(focus_, control);
  if (old != nullptr) {
    old->focused_ = false;
    old->FocusChanged();
  }
  if (control != nullptr) {
    control->focused_ = true;
    control->FocusChanged();
  }
  dirty_ = true;
}

Control* Form::NextTabStop(const Control* from, bool backwards) const {
  std::vector<Control*> stops;
  for (const auto& c : controls_)
    if (c->TabStop && c->Focusable() && c->Enabled()) stops.push_back(c.get());
  if (stops.empty()) return nullptr;
  std::stable_sort(stops.begin(), stops.end(), [](const Control* a, const Control* b) { return a->TabOrder < b->TabOrder; });
  const auto at = std::find(stops.begin(), stops.end(), from);
  if (at == stops.end()) return backwards ? stops.back() : stops.front();
  const std::size_t i = static_cast<std::size_t>(at - stops.begin());
  const std::size_t n = stops.size();
  return stops[backwards ? (i + n - 1) % n : (i + 1) % n];
}

void Form::Activate() {
  Control* wanted = focus_ != nullptr ? focus_ : std::exchange(saved_focus_, nullptr);
  if (wanted == nullptr || !wanted->Enabled()) wanted = NextTabStop(nullptr, false);
  SetFocus(wanted);
}

void Form::Deactivate() {
  CancelMouse();
  if (focus_ != nullptr) saved_focus_ = focus_;
  SetFocus(nullptr);
}

void Form::ControlEnabledChanged(Control& control) {
  if (control.Enabled()) return;
  if (capture_ == &control) CancelMouse();
  if (saved_focus_ == &control) saved_focus_ = nullptr;
  if (focus_ == &control) SetFocus(NextTabStop(nullptr, false));
}

void Form::Tick(std::uint32_t now) {
  if (capture_ != nullptr) capture_->Tick(now);
}

void Form::Paint(SDL_Surface* target) {
  Canvas canvas(target);
  canvas.FillRect({0, 0, area_.W, area_.H}, color_);
  for (const auto& c : controls_) {
    Rect clip = c->Bounds();
    for (const Control* p = c->Parent(); p != nullptr; p = p->Parent()) clip = clip.Intersect(p->Bounds());
    Canvas sub = canvas.Clipped(clip).Sub(c->Bounds());
    c->Paint(sub);
  }
  dirty_ = false;
}

}  // namespace app::widgets
