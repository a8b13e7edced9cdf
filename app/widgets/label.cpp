#include "app/widgets/label.h"

#include <utility>

namespace app::widgets {

Label::Label(Rect bounds, TextImage text, LabelStyle style)
    : Control(bounds), text_(std::move(text)), style_(style) {
  if (style_.AutoSize) SetBoundsSize(text_.W, text_.H);
}

GroupBox::GroupBox(Rect bounds, TextImage caption, Color color)
    : Control(bounds), caption_(std::move(caption)), color_(color) {}

}  // namespace app::widgets
