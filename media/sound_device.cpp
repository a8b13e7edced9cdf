// TDXSound: the one mixer behind both sound lists. Everything here runs on
// the user-interface thread; the mixer mixes on SDL's audio thread.
#include <SDL.h>

#include <algorithm>

#include "media/mixer.h"
#include "media/quiet_alsa.h"
#include "media/wave_list.h"

namespace media {

namespace {
// The mixer works at the clips' own rate and channel count (every clip is
// 22050 Hz mono), in 16 bits; SDL converts the mix to whatever the device
// takes, on the audio thread. The 8-bit clips are then mixed as stored,
// widened as they go (resampling all 49 clips to 44100 Hz stereo up front
// once cost more start-up time than all the rest past the window, and held
// four times the samples in memory). Knowing the format before the mixer
// opens lets any clip of another form be converted first (see Open).
constexpr MixerSpec kMix{22050, AUDIO_S16SYS, 1};
constexpr int kChunkFrames = 512;  // about 23 ms of latency
}  // namespace

struct TDXSound::Impl {
  bool open = false;
  MixerSpec spec;
  Mixer mixer;
  std::vector<TDXWaveList*> lists;         // in attach order
  std::vector<std::uint64_t> generations;  // per channel: how many voices it has started
};

TDXSound::TDXSound() : impl_(std::make_unique<Impl>()) {}

TDXSound::~TDXSound() {
  Close();
  // A list outliving the device must not reach back into it.
  for (TDXWaveList* list : impl_->lists) list->sound_ = nullptr;
}

void TDXSound::Attach(TDXWaveList& list) {
  impl_->lists.push_back(&list);
  if (impl_->open) {
    bool stopped = false;
    list.Prepare(stopped);
  }
}

void TDXSound::Detach(TDXWaveList& list) {
  if (impl_->open) list.Release();
  std::erase(impl_->lists, &list);
}

void TDXSound::Open() {
  if (impl_->open) return;
  // No sound card, no audio server or an unusable SDL_AUDIODRIVER: the
  // program runs on silently, so the reason is dropped, not shown.
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  // Clips of another form are converted before the mixer starts, so no
  // stretch of silence comes ahead of the welcome clip that the creation
  // handler starts right after.
  bool converting_stopped = false;
  for (auto it = impl_->lists.rbegin(); it != impl_->lists.rend(); ++it) (*it)->Convert(kMix, converting_stopped);
  if (!impl_->mixer.Open(kMix.Frequency, kMix.Format, kMix.Channels, kChunkFrames)) {
    for (TDXWaveList* list : impl_->lists) list->Release();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  impl_->spec = kMix;
  impl_->generations.assign(static_cast<std::size_t>(impl_->mixer.ChannelCount()), 0);
  impl_->open = true;

  bool stopped = false;
  for (auto it = impl_->lists.rbegin(); it != impl_->lists.rend(); ++it) (*it)->Prepare(stopped);
}

bool TDXSound::IsOpen() const { return impl_->open; }

void TDXSound::Refresh(TDXWaveList& list) {
  list.Release();
  bool converting_stopped = false;
  list.Convert(kMix, converting_stopped);
  if (!impl_->open) return;
  bool stopped = false;
  list.Prepare(stopped);
}

void TDXSound::Close() {
  if (!impl_->open) return;
  // The lists go the way the main window destroys them, the most recently
  // made first, while the mixer is still open.
  for (auto it = impl_->lists.rbegin(); it != impl_->lists.rend(); ++it) (*it)->Release();
  impl_->mixer.Close();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  impl_->open = false;
  impl_->spec = {};
  impl_->generations.clear();
}

void TDXSound::ReclaimVoices() {
  for (TDXWaveList* list : impl_->lists) list->ReclaimVoices();
}

const MixerSpec& TDXSound::Spec() const { return impl_->spec; }

int TDXSound::ChannelCount() const { return impl_->open ? impl_->mixer.ChannelCount() : 0; }

const Mixer& TDXSound::Mixing() const { return impl_->mixer; }

bool TDXSound::StartVoice(const Chunk& chunk, Voice& voice) {
  int channel = impl_->mixer.Play(chunk);
  if (channel < 0) {
    // Every channel is busy: voices are unlimited, so the mixer gets twice
    // as many. Growing keeps the playing channels as they are.
    impl_->mixer.AddChannels(std::max(impl_->mixer.ChannelCount(), 8));
    channel = impl_->mixer.Play(chunk);
  }
  const auto count = static_cast<std::size_t>(impl_->mixer.ChannelCount());
  if (impl_->generations.size() < count) impl_->generations.resize(count, 0);
  if (channel < 0) return false;
  voice = {channel, ++impl_->generations[static_cast<std::size_t>(channel)]};
  return true;
}

bool TDXSound::VoiceFinished(const Voice& voice) const {
  const auto channel = static_cast<std::size_t>(voice.Channel);
  if (!impl_->open || channel >= impl_->generations.size()) return true;
  return impl_->generations[channel] != voice.Generation || impl_->mixer.Playing(voice.Channel) == 0;
}

void TDXSound::HaltVoice(const Voice& voice) {
  if (!VoiceFinished(voice)) impl_->mixer.Halt(voice.Channel);
}

void TDXSound::Forget(const Chunk& chunk) { impl_->mixer.Forget(chunk); }

}  // namespace media
