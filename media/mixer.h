// The program's own mixer: raw clips playing on numbered channels, summed
// into one SDL audio device on SDL's audio thread, with SDL's saturating mix
// at full volume. Everything the program plays is a clip already in the
// mixer's format, started, watched and stopped; a sound library would only
// add its codecs (Debian's SDL_mixer brings fifteen libraries, 3 MiB
// resident and some 10 ms of start-up, for none of which the program has a
// use). The calls come from one thread, the user interface's.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace media {

// Samples at the mixer's rate and channel count, in its sample format or as
// unsigned 8-bit samples, which are widened as they are mixed (the clips'
// own form: no 16-bit copy of them is needed). The mixer only points at the
// samples: they must stay put while any channel plays the chunk (Forget
// first).
struct Chunk {
  const std::uint8_t* Bytes = nullptr;
  std::uint32_t Length = 0;  // in bytes
  SDL_AudioFormat Format = 0;
};

class Mixer {
 public:
  Mixer() = default;
  ~Mixer() { Close(); }
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the default output for exactly this format (SDL converts to what
  // the device takes) with 8 channels; buffer_frames sets the latency. The
  // audio subsystem must be up. False, and closed, when SDL refuses. 8-bit
  // chunks can be mixed into a 16-bit mix (AUDIO_S16SYS) only.
  bool Open(int frequency, SDL_AudioFormat format, int channels, int buffer_frames);
  void Close();
  bool IsOpen() const { return device_ != 0; }

  // How many channels there are; more can be added, the playing ones stay.
  int ChannelCount() const;
  void AddChannels(int count);

  // Starts the chunk on the lowest free channel and returns that channel;
  // -1 when every channel is busy or the mixer is closed.
  int Play(const Chunk& chunk);
  // Whether that channel plays; for -1, how many channels play.
  int Playing(int channel) const;
  // What the channel plays, or null.
  const Chunk* ChunkOn(int channel) const;
  void Halt(int channel);
  // Halts every channel that plays the chunk, so its samples may go.
  void Forget(const Chunk& chunk);

 private:
  struct Channel {
    const Chunk* Playing = nullptr;
    std::uint32_t Position = 0;
  };
  static void SDLCALL Fill(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioFormat format_ = 0;
  Uint8 silence_ = 0;
  std::vector<Channel> channels_;  // changed only with the device locked
};

}  // namespace media
