#include "app/widgets/canvas.h"

#include "app/widgets/theme.h"

namespace app::widgets {

namespace {

Uint32 Pack(Color c) { return (Uint32{c.R} << 16) | (Uint32{c.G} << 8) | Uint32{c.B}; }
Color Unpack(Uint32 v) {
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

}  // namespace

Canvas::Canvas(SDL_Surface* surface) : surface_(surface), origin_{0, 0}, clip_{0, 0, surface->w, surface->h} {}

Canvas Canvas::Sub(const Rect& area) const {
  const Rect in_surface = area.Offset(origin_.X, origin_.Y);
  return Canvas(surface_, {in_surface.X, in_surface.Y}, clip_.Intersect(in_surface));
}

Canvas Canvas::Clipped(const Rect& area) const {
  return Canvas(surface_, origin_, clip_.Intersect(area.Offset(origin_.X, origin_.Y)));
}

Uint32* Canvas::Row(int surface_y) const {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + surface_y * surface_->pitch);
}

void Canvas::Pixel(int x, int y, Color c) {
  const Point p{x + origin_.X, y + origin_.Y};
  if (clip_.Contains(p)) Row(p.Y)[p.X] = Pack(c);
}

Color Canvas::Get(int x, int y) const { return Unpack(Row(y + origin_.Y)[x + origin_.X]); }

void Canvas::FillRect(const Rect& r, Color c) {
  const Rect area = r.Offset(origin_.X, origin_.Y).Intersect(clip_);
  const Uint32 v = Pack(c);
  for (int y = area.Y; y < area.Bottom(); ++y) {
    Uint32* row = Row(y);
    for (int x = area.X; x < area.Right(); ++x) row[x] = v;
  }
}

void Canvas::HLine(int x0, int x1, int y, Color c) { FillRect({x0, y, x1 - x0 + 1, 1}, c); }
void Canvas::VLine(int x, int y0, int y1, Color c) { FillRect({x, y0, 1, y1 - y0 + 1}, c); }

void Canvas::Frame(const Rect& r, Color c) { Edge(r, c, c); }

void Canvas::Edge(const Rect& r, Color top_left, Color bottom_right) {
  if (r.Empty()) return;
  HLine(r.X, r.Right() - 2, r.Y, top_left);
  VLine(r.X, r.Y, r.Bottom() - 2, top_left);
  HLine(r.X, r.Right() - 1, r.Bottom() - 1, bottom_right);
  VLine(r.Right() - 1, r.Y, r.Bottom() - 1, bottom_right);
}

void Canvas::FocusRect(const Rect& r) {
  if (r.Empty()) return;
  // The dots sit on the surface's checkerboard, so adjacent focus
  // rectangles line up whatever the control's origin.
  auto dot = [this](int x, int y) {
    const Point p{x + origin_.X, y + origin_.Y};
    if (((p.X + p.Y) & 1) != 0 || !clip_.Contains(p)) return;
    Row(p.Y)[p.X] ^= 0xFFFFFF;
  };
  for (int x = r.X; x < r.Right(); ++x) {
    dot(x, r.Y);
    if (r.H > 1) dot(x, r.Bottom() - 1);
  }
  for (int y = r.Y + 1; y < r.Bottom() - 1; ++y) {
    dot(r.X, y);
    if (r.W > 1) dot(r.Right() - 1, y);
  }
}

void Canvas::Blend(int x, int y, Color c, int coverage) {
  Uint32& dst = Row(y)[x];
  if (coverage >= 255) {
    dst = Pack(c);
    return;
  }
  const Color old = Unpack(dst);
  auto mix = [coverage](int a, int b) { return static_cast<std::uint8_t>((a * coverage + b * (255 - coverage) + 127) / 255); };
  dst = Pack({mix(c.R, old.R), mix(c.G, old.G), mix(c.B, old.B)});
}

void Canvas::Text(const TextImage& text, int x, int y, Color c) {
  const Rect area = Rect{x, y, text.W, text.H}.Offset(origin_.X, origin_.Y).Intersect(clip_);
  const int left = x + origin_.X;
  const int top = y + origin_.Y;
  for (int sy = area.Y; sy < area.Bottom(); ++sy) {
    for (int sx = area.X; sx < area.Right(); ++sx) {
      const int coverage = text.At(sx - left, sy - top);
      if (coverage != 0) Blend(sx, sy, c, coverage);
    }
  }
}

void Canvas::DisabledText(const TextImage& text, int x, int y) {
  Text(text, x + 1, y + 1, theme::kBtnHighlight);
  Text(text, x, y, theme::kGrayText);
}

}  // namespace app::widgets
