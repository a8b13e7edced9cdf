// Lets GoogleTest print rectangles as {x, y, w, h} in failure messages.
#pragma once

#include <ostream>

#include "app/widgets/geometry.h"

namespace app::widgets {
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.X << ", " << r.Y << ", " << r.W << ", " << r.H << "}";
}
}  // namespace app::widgets
