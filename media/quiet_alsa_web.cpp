#include "media/quiet_alsa.h"

namespace media {

// The browser's Web Audio says nothing when it has no device, and a web
// page cannot load libraries at run time.
void QuietAlsa() {}

}  // namespace media
