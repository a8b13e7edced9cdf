// Drawing on an XRGB8888 SDL surface in the classic Windows look: filled
// rectangles, lines, 3-D bevels, the dotted focus rectangle and pre-rendered
// text. A canvas has an origin (the control's top-left corner in the
// surface) and a clip rectangle; nothing is drawn outside the clip.
#pragma once

#include <SDL.h>

#include "app/widgets/geometry.h"
#include "app/widgets/text.h"

namespace app::widgets {

class Canvas {
 public:
  // The whole surface, origin at its top-left corner.
  explicit Canvas(SDL_Surface* surface);

  // A canvas for a child area: origin moved to `area`'s top-left (given in
  // this canvas's coordinates), clip narrowed to `area`.
  Canvas Sub(const Rect& area) const;
  // The same origin with the clip narrowed to `area` (this canvas's coordinates).
  Canvas Clipped(const Rect& area) const;

  void Pixel(int x, int y, Color c);
  void FillRect(const Rect& r, Color c);
  void HLine(int x0, int x1, int y, Color c);  // x0..x1 inclusive
  void VLine(int x, int y0, int y1, Color c);  // y0..y1 inclusive
  // One-pixel outline of a rectangle.
  void Frame(const Rect& r, Color c);
  // One-pixel 3-D edge: top and left in `top_left`, bottom and right in
  // `bottom_right` (the corners bottom-left and top-right take bottom_right).
  void Edge(const Rect& r, Color top_left, Color bottom_right);
  // The dotted focus rectangle: every other pixel of the outline inverted.
  void FocusRect(const Rect& r);
  // Text with its top-left corner at (x, y), in one colour.
  void Text(const TextImage& text, int x, int y, Color c);
  // Text in the greyed look of a disabled control: a white copy one pixel
  // down and right under a grey copy.
  void DisabledText(const TextImage& text, int x, int y);

  Color Get(int x, int y) const;  // for tests; (x, y) in this canvas's coordinates

 private:
  Canvas(SDL_Surface* surface, Point origin, Rect clip) : surface_(surface), origin_(origin), clip_(clip) {}
  Uint32* Row(int surface_y) const;
  void Blend(int x, int y, Color c, int coverage);

  SDL_Surface* surface_;
  Point origin_;
  Rect clip_;  // in surface coordinates
};

}  // namespace app::widgets
