// The sound lists and their items: clip records read once when a list is
// made, chunks made from them when the device opens, voices started by
// PlayClip and reclaimed by the device's 500 ms step.
#include "media/wave_list.h"

#include <SDL.h>

#include <algorithm>
#include <climits>

#include "media/embedded.h"
#include "media/errors.h"

namespace media {

namespace {

// A conversion result that SDL's int lengths could not carry is as
// unusable as a format it cannot convert.
constexpr std::size_t kMaxClipBytes = INT_MAX / 64;

bool SdlFormatOf(const WaveFormat& format, SDL_AudioFormat& out) {
  if (format.FormatTag != 1 || format.Channels < 1 || format.Channels > 8 || format.SamplesPerSec <= 0) return false;
  switch (format.BitsPerSample) {
    case 8: out = AUDIO_U8; return true;
    case 16: out = AUDIO_S16LSB; return true;
    default: return false;
  }
}

}  // namespace

// --- TWaveCollectionItem ---------------------------------------------------

TWaveCollectionItem::TWaveCollectionItem(TDXWaveList& list, std::string name, bool looped, media::Wave wave)
    : list_(list), name_(std::move(name)), looped_(looped), owned_(std::move(wave)), clip_(owned_.View()) {}

TWaveCollectionItem::TWaveCollectionItem(TDXWaveList& list, std::string name, bool looped,
                                         std::span<const std::uint8_t> block)
    : list_(list), name_(std::move(name)), looped_(looped), clip_(ViewWave(block)) {}

TWaveCollectionItem::~TWaveCollectionItem() { FreeBuffer(); }

bool TWaveCollectionItem::Convert(const MixerSpec& spec) {
  converted_ = {};
  playable_ = {};
  converted_for_ = spec;
  WaveFormat format;
  SDL_AudioFormat source_format = 0;
  if (!clip_.DecodeFormat(format) || !SdlFormatOf(format, source_format)) return false;
  const std::size_t frame = static_cast<std::size_t>(format.Channels) * (format.BitsPerSample / 8);
  const std::size_t usable = clip_.Samples.size() - clip_.Samples.size() % frame;
  if (usable == 0 || usable > kMaxClipBytes) return false;

  // The usual case, 8-bit clips at the mixer's rate and channel count, needs
  // no conversion: the mixer widens the stored samples as it mixes them.
  // Converting all 49 clips was most of the time opening the sound took,
  // and their 16-bit copies 2.6 MB.
  if (source_format == AUDIO_U8 && spec.Format == AUDIO_S16SYS && format.Channels == spec.Channels &&
      format.SamplesPerSec == spec.Frequency) {
    playable_ = {clip_.Samples.data(), static_cast<std::uint32_t>(usable), AUDIO_U8};
    return true;
  }

  // Any other form is converted once, with SDL_ConvertAudio rather than an
  // SDL_AudioStream: the stream in SDL 2.26 drops the resampler's last 1024
  // frames on flush, which cuts every clip's end.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, source_format, static_cast<Uint8>(format.Channels), format.SamplesPerSec, spec.Format,
                        static_cast<Uint8>(spec.Channels), spec.Frequency) < 0)
    return false;
  if (usable > static_cast<std::size_t>(INT_MAX / cvt.len_mult)) return false;
  converted_.resize(usable * static_cast<std::size_t>(cvt.len_mult));
  std::copy_n(clip_.Samples.begin(), usable, converted_.begin());
  cvt.buf = converted_.data();
  cvt.len = static_cast<int>(usable);
  if (SDL_ConvertAudio(&cvt) != 0 || cvt.len_cvt <= 0) {
    converted_ = {};
    return false;
  }
  converted_.resize(static_cast<std::size_t>(cvt.len_cvt));
  converted_.shrink_to_fit();
  playable_ = {converted_.data(), static_cast<std::uint32_t>(converted_.size()), spec.Format};
  return true;
}

bool TWaveCollectionItem::MakeBuffer(const MixerSpec& spec) {
  if ((playable_.Bytes == nullptr || !(converted_for_ == spec)) && !Convert(spec)) return false;
  // The chunk borrows the stored samples or converted_, which stays put
  // until FreeBuffer.
  chunk_ = playable_;
  return true;
}

void TWaveCollectionItem::FreeBuffer() {
  // Any channel still playing the chunk stops before its samples go.
  if (chunk_.Bytes != nullptr && list_.sound_ != nullptr) list_.sound_->Forget(chunk_);
  chunk_ = {};
  converted_ = {};
  playable_ = {};
}

void TWaveCollectionItem::PlayClip(bool wait) {
  TDXSound* sound = list_.sound_;
  if (sound == nullptr || !list_.prepared_ || !sound->IsOpen()) return;
  if (chunk_.Bytes == nullptr) throw Error(Format(kNotMade, std::string("IDirectSoundBuffer")));
  Voice voice;
  // A voice the mixer refuses stays silent and raises nothing.
  if (!sound->StartVoice(chunk_, voice)) return;
  list_.voices_.push_back(voice);
  if (!wait) return;
  while (!sound->VoiceFinished(voice)) SDL_Delay(10);
  std::erase_if(list_.voices_, [&](const Voice& v) {
    return v.Channel == voice.Channel && v.Generation == voice.Generation;
  });
}

// --- TDXWaveList -------------------------------------------------------------

TDXWaveList::TDXWaveList(const WaveListCatalogue& catalogue, TDXSound& sound)
    : sound_(&sound), name_(catalogue.ListName) {
  items_.reserve(catalogue.Items.size());
  for (std::size_t i = 0; i < catalogue.Items.size(); ++i) {
    auto block = Embedded(ClipPath(catalogue, static_cast<int>(i)));
    items_.push_back(std::make_unique<TWaveCollectionItem>(*this, std::string(catalogue.Items[i].Name), false, block));
  }
  sound.Attach(*this);
}

TDXWaveList::TDXWaveList(std::string name, std::vector<ClipRecord> clips, TDXSound& sound)
    : sound_(&sound), name_(std::move(name)) {
  items_.reserve(clips.size());
  for (ClipRecord& clip : clips)
    items_.push_back(std::make_unique<TWaveCollectionItem>(*this, std::move(clip.Name), false, std::move(clip.Clip)));
  sound.Attach(*this);
}

TDXWaveList::~TDXWaveList() {
  if (sound_ != nullptr) sound_->Detach(*this);
  Release();
}

TWaveCollectionItem& TDXWaveList::Items(int index) {
  CheckListIndex(index, Count());
  return *items_[static_cast<std::size_t>(index)];
}

int TDXWaveList::Count() const { return static_cast<int>(items_.size()); }

const std::string& TDXWaveList::ListName() const { return name_; }

void TDXWaveList::Convert(const MixerSpec& spec, bool& stopped) {
  for (auto& item : items_) {
    if (stopped) break;
    if (!item->Convert(spec)) stopped = true;
  }
}

void TDXWaveList::Prepare(bool& stopped) {
  if (sound_ == nullptr || !sound_->IsOpen()) return;
  prepared_ = true;
  for (auto& item : items_) {
    if (stopped) break;
    if (!item->MakeBuffer(sound_->Spec())) stopped = true;
  }
}

void TDXWaveList::Release() {
  if (sound_ != nullptr)
    for (const Voice& voice : voices_) sound_->HaltVoice(voice);
  voices_.clear();
  for (auto& item : items_) item->FreeBuffer();
  prepared_ = false;
}

void TDXWaveList::ReclaimVoices() {
  if (sound_ == nullptr) return;
  // Last to first, so erasing never moves a voice not yet looked at.
  for (std::size_t i = voices_.size(); i-- > 0;)
    if (sound_->VoiceFinished(voices_[i])) voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace media
