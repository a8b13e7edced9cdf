#include "media/quiet_alsa.h"

namespace media {

// SDL's Windows audio (WASAPI, DirectSound) says nothing when there is no
// device: there is nothing to silence.
void QuietAlsa() {}

}  // namespace media
