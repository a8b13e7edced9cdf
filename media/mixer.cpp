#include "media/mixer.h"

#include <cstring>

namespace media {

namespace {

constexpr int kFirstChannels = 8;

// The audio thread reads the channels while it mixes: every change, and
// every look from outside, happens with the device locked.
class Locked {
 public:
  explicit Locked(SDL_AudioDeviceID device) : device_(device) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  ~Locked() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

bool Mixer::Open(int frequency, SDL_AudioFormat format, int channels, int buffer_frames) {
  Close();
  SDL_AudioSpec want{};
  want.freq = frequency;
  want.format = format;
  want.channels = static_cast<Uint8>(channels);
  want.samples = static_cast<Uint16>(buffer_frames);
  want.callback = &Mixer::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  channels_.assign(kFirstChannels, {});
  // No changes allowed: SDL converts the mix to whatever the device takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    channels_.clear();
    return false;
  }
  format_ = have.format;
  silence_ = have.silence;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Mixer::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for the audio thread
  device_ = 0;
  channels_.clear();
}

int Mixer::ChannelCount() const { return static_cast<int>(channels_.size()); }

void Mixer::AddChannels(int count) {
  if (count <= 0 || device_ == 0) return;
  const Locked lock(device_);
  channels_.resize(channels_.size() + static_cast<std::size_t>(count));
}

int Mixer::Play(const Chunk& chunk) {
  const Locked lock(device_);
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].Playing != nullptr) continue;
    channels_[i] = {&chunk, 0};
    return static_cast<int>(i);
  }
  return -1;
}

int Mixer::Playing(int channel) const {
  const Locked lock(device_);
  if (channel < 0) {
    int playing = 0;
    for (const Channel& c : channels_) playing += c.Playing != nullptr ? 1 : 0;
    return playing;
  }
  return static_cast<std::size_t>(channel) < channels_.size() &&
                 channels_[static_cast<std::size_t>(channel)].Playing != nullptr
             ? 1
             : 0;
}

const Chunk* Mixer::ChunkOn(int channel) const {
  const Locked lock(device_);
  if (channel < 0 || static_cast<std::size_t>(channel) >= channels_.size()) return nullptr;
  return channels_[static_cast<std::size_t>(channel)].Playing;
}

void Mixer::Halt(int channel) {
  const Locked lock(device_);
  if (channel >= 0 && static_cast<std::size_t>(channel) < channels_.size())
    channels_[static_cast<std::size_t>(channel)] = {};
}

void Mixer::Forget(const Chunk& chunk) {
  const Locked lock(device_);
  for (Channel& c : channels_)
    if (c.Playing == &chunk) c = {};
}

namespace {

// An 8-bit voice into a 16-bit mix: each sample widened the way SDL converts
// unsigned 8 to signed 16 bits, then added with clipping, as
// SDL_MixAudioFormat adds at full volume; the sum is the same as mixing a
// converted copy.
void MixWidened(Sint16* mix, const std::uint8_t* samples, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) {
    const int sum = mix[i] + (samples[i] - 128) * 256;
    mix[i] = static_cast<Sint16>(sum > 32767 ? 32767 : sum < -32768 ? -32768 : sum);
  }
}

}  // namespace

void SDLCALL Mixer::Fill(void* self, Uint8* stream, int length) {
  auto& mixer = *static_cast<Mixer*>(self);
  std::memset(stream, mixer.silence_, static_cast<std::size_t>(length));
  const auto wanted = static_cast<std::uint32_t>(length);
  for (Channel& c : mixer.channels_) {
    if (c.Playing == nullptr) continue;
    const std::uint32_t left = c.Playing->Length - c.Position;
    const std::uint8_t* from = c.Playing->Bytes + c.Position;
    std::uint32_t taken = 0;
    if (c.Playing->Format == AUDIO_U8 && mixer.format_ == AUDIO_S16SYS) {
      taken = left < wanted / 2 ? left : wanted / 2;
      MixWidened(reinterpret_cast<Sint16*>(stream), from, taken);
    } else {
      taken = left < wanted ? left : wanted;
      SDL_MixAudioFormat(stream, from, mixer.format_, taken, SDL_MIX_MAXVOLUME);
    }
    c.Position += taken;
    if (c.Position >= c.Playing->Length) c = {};
  }
}

}  // namespace media
