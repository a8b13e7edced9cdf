// The look of every control: Windows 98 classic. Painting reads a control's
// state and never changes it.
#include "app/widgets/button.h"
#include "app/widgets/label.h"
#include "app/widgets/theme.h"
#include "app/widgets/track_bar.h"

namespace app::widgets {

namespace {

void CaptionText(Canvas& canvas, const TextImage& text, int x, int y, Color color, bool enabled) {
  if (enabled) {
    canvas.Text(text, x, y, color);
  } else {
    canvas.DisabledText(text, x, y);
  }
}

// The thumb of a horizontal slider with its point down towards the ticks:
// a raised body, then a point whose sides run at 45 degrees to a one-pixel
// tip. A greyed or grabbed thumb is filled with the white-on-face dither.
void PaintThumb(Canvas& canvas, const Rect& r, bool dithered) {
  const int half = r.W / 2;
  const int point_top = r.H - half - 1;  // first row of the point, from r.Y
  auto fill = [&](int x, int y) {
    const bool light = dithered && ((r.X + x + r.Y + y) & 1) != 0;
    canvas.Pixel(r.X + x, r.Y + y, light ? theme::kBtnHighlight : theme::kBtnFace);
  };
  for (int y = 0; y < r.H; ++y) {
    const int inset = y < point_top ? 0 : y - point_top;
    for (int x = inset; x < r.W - inset; ++x) fill(x, y);
  }
  const int right = r.W - 1;
  canvas.HLine(r.X, r.X + right - 1, r.Y, theme::kBtnHighlight);
  canvas.VLine(r.X, r.Y, r.Y + point_top - 1, theme::kBtnHighlight);
  canvas.VLine(r.X + right, r.Y, r.Y + point_top - 1, theme::kBtnDarkShadow);
  canvas.VLine(r.X + right - 1, r.Y + 1, r.Y + point_top - 1, theme::kBtnShadow);
  for (int i = 0; i <= half; ++i) {
    const int y = r.Y + point_top + i;
    if (i < half) canvas.Pixel(r.X + i, y, theme::kBtnHighlight);
    canvas.Pixel(r.X + right - i, y, theme::kBtnDarkShadow);
    if (i < half) canvas.Pixel(r.X + right - 1 - i, y, theme::kBtnShadow);
  }
}

}  // namespace

void Label::Paint(Canvas& canvas) const {
  const Rect r{0, 0, Bounds().W, Bounds().H};
  canvas.FillRect(r, style_.Background);
  const int x = style_.Align == Alignment::Center ? (r.W - text_.W) / 2 : 0;
  CaptionText(canvas, text_, x, 0, style_.TextColor, Enabled());
}

void GroupBox::Paint(Canvas& canvas) const {
  const int w = Bounds().W;
  const int h = Bounds().H;
  // The etched frame runs through the middle of the caption's line.
  const int top = caption_.H / 2 - 1;
  canvas.Frame({1, top + 1, w - 1, h - top - 1}, theme::kBtnHighlight);
  canvas.Frame({0, top, w - 1, h - top - 1}, theme::kBtnShadow);
  if (caption_.W == 0) return;
  constexpr int kCaptionLeft = 8;
  canvas.FillRect({kCaptionLeft, 0, caption_.W, caption_.H}, color_);
  CaptionText(canvas, caption_, kCaptionLeft, 0, theme::kBtnText, Enabled());
}

void Button::Paint(Canvas& canvas) const {
  Rect r{0, 0, Bounds().W, Bounds().H};
  canvas.FillRect(r, theme::kBtnFace);
  // The focused button shows the default-button frame.
  if (Focused()) {
    canvas.Frame(r, theme::kBtnDarkShadow);
    r = r.Inset(1);
  }
  if (Pressed()) {
    canvas.Frame(r, theme::kBtnShadow);
  } else {
    canvas.Edge(r, theme::kBtnHighlight, theme::kBtnDarkShadow);
    canvas.Edge(r.Inset(1), theme::kBtnLight, theme::kBtnShadow);
  }
  const int shift = Pressed() ? 1 : 0;
  const int x = (Bounds().W - caption_.W) / 2 + shift;
  const int y = (Bounds().H - caption_.H) / 2 + shift;
  CaptionText(canvas, caption_, x, y, theme::kBtnText, Enabled());
  if (Focused()) canvas.FocusRect(Rect{0, 0, Bounds().W, Bounds().H}.Inset(4));
}

void TrackBar::Paint(Canvas& canvas) const {
  const Rect r{0, 0, Bounds().W, Bounds().H};
  canvas.FillRect(r, theme::kBtnFace);

  const Rect channel = ChannelRect();
  canvas.Edge(channel, theme::kBtnShadow, theme::kBtnHighlight);
  canvas.Edge(channel.Inset(1), theme::kBtnDarkShadow, theme::kBtnLight);
  canvas.FillRect(channel.Inset(2), theme::kWindow);

  // Tick marks at the two ends of the range only.
  const int tick_top = kThumbTop + settings_.ThumbLength + 2;
  for (const int at : {settings_.Min, settings_.Max}) canvas.VLine(CenterX(at), tick_top, tick_top + 2, theme::kBtnText);

  PaintThumb(canvas, ThumbRect(), !Enabled() || Dragging());
  if (Focused()) canvas.FocusRect(r);
}

}  // namespace app::widgets
