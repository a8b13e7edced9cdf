// Keeps the sound library of the platform from printing its own complaints
// when there is no sound card. One file per platform: on Linux it silences
// ALSA, which SDL loads at run time; the browser has nothing to silence.
// TDXSound calls it before it opens the audio subsystem.
#pragma once

namespace media {

void QuietAlsa();

}  // namespace media
