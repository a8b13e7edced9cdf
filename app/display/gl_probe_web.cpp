// In the browser there is no graphics device to ask about: the page's canvas
// takes the framebuffer's pixels as they are.
#include "app/display/gl_probe.h"

namespace app::display {

void BeginGlProbe() {}

GlAnswer TakeGlAnswer() { return {}; }

}  // namespace app::display
