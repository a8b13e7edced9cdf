// Static controls: a label (one line of text on an opaque background) and a
// group box (an etched frame with its caption at the top-left). Neither takes
// the mouse or the focus.
#pragma once

#include "app/widgets/control.h"
#include "app/widgets/text.h"
#include "app/widgets/theme.h"

namespace app::widgets {

enum class Alignment { Left, Center };

struct LabelStyle {
  Color TextColor = theme::kWindowText;
  Color Background = theme::kBtnFace;
  // On: the label takes the size of its text and keeps its left edge.
  // Off: it keeps its rectangle and clips the text at its edges.
  bool AutoSize = true;
  Alignment Align = Alignment::Left;
};

class Label : public Control {
 public:
  Label(Rect bounds, TextImage text, LabelStyle style);
  const TextImage& Text() const { return text_; }
  const LabelStyle& Style() const { return style_; }
  void Paint(Canvas& canvas) const override;

 private:
  TextImage text_;
  LabelStyle style_;
};

class GroupBox : public Control {
 public:
  GroupBox(Rect bounds, TextImage caption, Color color = theme::kBtnFace);
  void Paint(Canvas& canvas) const override;

 private:
  TextImage caption_;
  Color color_;
};

}  // namespace app::widgets
