// A horizontal track bar (slider) with tick marks below its channel and a
// thumb pointing down at them. It notifies its owner the way the Windows
// slider does: once for every step a key or a wheel notch makes, every page step of a click
// beside the thumb, every move of a dragged thumb, the thumb's release, and
// once more for the closing notification that ends each key press, wheel turn or mouse
// action, whether or not the position changed.
#pragma once

#include <cstdint>
#include <functional>

#include "app/widgets/control.h"

namespace app::widgets {

class TrackBar : public Control {
 public:
  struct Settings {
    int Min = 1;
    int Max = 10;
    int Position = 5;
    int LineSize = 1;
    int PageSize = 2;
    int ThumbLength = 20;  // across the channel
  };

  // Holding the mouse beside the thumb repeats the page steps, first after
  // this delay, then at this interval, until the thumb reaches the pointer.
  static constexpr std::uint32_t kPageRepeatDelay = 400;
  static constexpr std::uint32_t kPageRepeatInterval = 100;

  static constexpr int kThumbWidth = 11;
  static constexpr int kThumbTop = 4;
  static constexpr int kChannelInset = 8;  // from the left and right edges

  TrackBar(Rect bounds, Settings settings);

  // The owner's change handler; gets the position as it is at the call.
  std::function<void(int position)> OnChange;

  int Position() const { return position_; }
  int Min() const { return settings_.Min; }
  int Max() const { return settings_.Max; }
  bool Dragging() const { return action_ == Action::Dragging; }

  // Geometry, relative to the control's top-left corner.
  Rect ChannelRect() const;
  Rect ThumbRect() const { return ThumbRectAt(position_); }
  Rect ThumbRectAt(int position) const;
  // Horizontal centre of the thumb at `position`; also where its tick sits.
  int CenterX(int position) const;
  // The position whose thumb centre is nearest to x, within Min..Max.
  int PositionAt(int x) const;

  bool WantsMouse(Point) const override { return true; }
  bool Focusable() const override { return true; }
  void MouseDown(Point local, std::uint32_t time) override;
  void MouseMove(Point local) override;
  void MouseUp(Point local) override;
  void CaptureLost() override;
  void Tick(std::uint32_t now) override;
  bool KeyDown(const KeyInput& key) override;
  bool KeyUp(const KeyInput& key) override;
  bool MouseWheel(int notches) override;
  void FocusChanged() override { Invalidate(); }
  void Paint(Canvas& canvas) const override;

 private:
  enum class Action { None, Dragging, Paging };

  int Clamp(int position) const;
  // Moves to `position` (clamped) and notifies; no step, and no
  // notification, when the thumb already stands there.
  void StepTo(int position);
  void Notify();
  // One page step towards the pointer, if the thumb has not reached it.
  void PageTowardsPointer();

  Settings settings_;
  int position_;
  Action action_ = Action::None;
  int grab_offset_ = 0;   // pointer x minus thumb centre when grabbed
  int page_direction_ = 0;
  Point pointer_;
  std::uint32_t next_repeat_ = 0;
};

}  // namespace app::widgets
