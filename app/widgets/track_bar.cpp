#include "app/widgets/track_bar.h"

#include <algorithm>

namespace app::widgets {

TrackBar::TrackBar(Rect bounds, Settings settings)
    : Control(bounds), settings_(settings), position_(settings.Position) {
  position_ = Clamp(position_);
}

Rect TrackBar::ChannelRect() const {
  // The selection-range style gives the wide channel with a white inside.
  const int body = settings_.ThumbLength - (kThumbWidth / 2 + 1);
  const int height = std::max(4, body - 6);
  return {kChannelInset, kThumbTop + (body - height) / 2, Bounds().W - 2 * kChannelInset + 1, height};
}

int TrackBar::CenterX(int position) const {
  const int first = kChannelInset + kThumbWidth / 2;
  const int last = Bounds().W - first;  // mirrors first within the channel
  const int range = settings_.Max - settings_.Min;
  if (range <= 0) return first;
  const int offset = Clamp(position) - settings_.Min;
  return first + (2 * offset * (last - first) + range) / (2 * range);
}

int TrackBar::PositionAt(int x) const {
  const int first = CenterX(settings_.Min);
  const int span = CenterX(settings_.Max) - first;
  const int range = settings_.Max - settings_.Min;
  if (span <= 0) return settings_.Min;
  const int along = std::clamp(x - first, 0, span);
  return settings_.Min + (2 * along * range + span) / (2 * span);
}

Rect TrackBar::ThumbRectAt(int position) const {
  return {CenterX(position) - kThumbWidth / 2, kThumbTop, kThumbWidth, settings_.ThumbLength};
}

int TrackBar::Clamp(int position) const { return std::clamp(position, settings_.Min, settings_.Max); }

void TrackBar::Notify() {
  if (Enabled() && OnChange) OnChange(position_);
}

void TrackBar::StepTo(int position) {
  position = Clamp(position);
  if (position == position_) return;
  position_ = position;
  Invalidate();
  Notify();
}

void TrackBar::PageTowardsPointer() {
  const Rect thumb = ThumbRect();
  const bool beyond = page_direction_ < 0 ? pointer_.X < thumb.X : pointer_.X >= thumb.Right();
  if (beyond) StepTo(position_ + page_direction_ * settings_.PageSize);
}

void TrackBar::MouseDown(Point local, std::uint32_t time) {
  pointer_ = local;
  const Rect thumb = ThumbRect();
  if (thumb.Contains(local)) {
    action_ = Action::Dragging;
    grab_offset_ = local.X - CenterX(position_);
    Invalidate();
    return;
  }
  action_ = Action::Paging;
  page_direction_ = local.X < thumb.X ? -1 : 1;
  next_repeat_ = time + kPageRepeatDelay;
  PageTowardsPointer();
}

void TrackBar::MouseMove(Point local) {
  pointer_ = local;
  if (action_ == Action::Dragging) StepTo(PositionAt(local.X - grab_offset_));
}

void TrackBar::MouseUp(Point local) {
  pointer_ = local;
  const Action ended = action_;
  action_ = Action::None;
  if (ended == Action::Dragging) {
    Invalidate();
    Notify();  // the thumb's release
  }
  if (ended != Action::None) Notify();  // the closing notification
}

void TrackBar::CaptureLost() {
  const Action ended = action_;
  action_ = Action::None;
  if (ended == Action::Dragging) Invalidate();
  if (ended != Action::None) Notify();
}

void TrackBar::Tick(std::uint32_t now) {
  if (action_ != Action::Paging || static_cast<std::int32_t>(now - next_repeat_) < 0) return;
  next_repeat_ = now + kPageRepeatInterval;
  PageTowardsPointer();
}

bool TrackBar::KeyDown(const KeyInput& key) {
  switch (key.Code) {
    case Key::Left:
    case Key::Up: StepTo(position_ - settings_.LineSize); return true;
    case Key::Right:
    case Key::Down: StepTo(position_ + settings_.LineSize); return true;
    case Key::PageUp: StepTo(position_ - settings_.PageSize); return true;
    case Key::PageDown: StepTo(position_ + settings_.PageSize); return true;
    case Key::Home: StepTo(settings_.Min); return true;
    case Key::End: StepTo(settings_.Max); return true;
    default: return false;
  }
}

bool TrackBar::MouseWheel(int notches) {
  // A line step per notch, up and left towards Min as the arrow keys go;
  // each turn of the wheel ends with the closing notification, as a key's
  // release does.
  const int way = notches < 0 ? -1 : 1;
  notches = std::clamp(notches, settings_.Min - settings_.Max, settings_.Max - settings_.Min);
  for (int i = 0; i != notches; i += way) StepTo(position_ + way * settings_.LineSize);
  Notify();
  return true;
}

bool TrackBar::KeyUp(const KeyInput& key) {
  switch (key.Code) {
    case Key::Left:
    case Key::Up:
    case Key::Right:
    case Key::Down:
    case Key::PageUp:
    case Key::PageDown:
    case Key::Home:
    case Key::End: Notify(); return true;
    default: return false;
  }
}

}  // namespace app::widgets
