// Where the 800 x 600 picture goes on a larger (or smaller) output, and how a
// position on the output maps back: the presenters place the scaled picture
// with Letterbox, the message loop maps mouse positions with ToLogical.
#pragma once

#include "app/display/geometry.h"

namespace app::display {

// The logical_w x logical_h picture as large as fits in out_w x out_h with its
// aspect kept, centred; an odd leftover pixel goes right or bottom. The size
// in the non-limiting direction is rounded to the nearest pixel. Empty when
// any size is not positive.
Rect Letterbox(int logical_w, int logical_h, int out_w, int out_h);

// The logical pixel under output pixel (out_x, out_y) of a picture shown in
// box: the floor of the exact mapping of the output pixel's centre, so the
// centre of any logical pixel, mapped out and back, lands on that pixel
// whenever the picture is not shrunk. With clamp, positions in the bars or
// off the output land on the nearest edge pixel; without, they fall outside
// 0..logical-1 (negative to the left and above).
Point ToLogical(Rect box, int logical_w, int logical_h, int out_x, int out_y, bool clamp = true);

}  // namespace app::display
