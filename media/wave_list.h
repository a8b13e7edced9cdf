// The sound device and the sound lists on the program's mixer. The lists read
// their clips from the embedded assets when they are made; the device opens
// while the main window is created and turns every clip into a mixer chunk once;
// PlayClip starts an independent voice and returns at once.
//
// Order the main window keeps: make the device, then the lists (each attaches
// itself); Open() once every component exists; ReclaimVoices() every 500 ms;
// on shutdown destroy the lists before the device (or Close() first).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "media/catalogue.h"
#include "media/lists.h"
#include "media/mixer.h"
#include "media/wave.h"

namespace media {

class TDXWaveList;
class TWaveCollectionItem;

// One playing of a clip: the mixer channel it was started on, and that
// channel's start count at the time, so a channel reused by a later voice is
// not taken for this one.
struct Voice {
  int Channel = -1;
  std::uint64_t Generation = 0;
};

// The mixer's output format, valid while the device is open.
struct MixerSpec {
  int Frequency = 0;
  std::uint16_t Format = 0;  // an SDL_AudioFormat
  int Channels = 0;
  friend bool operator==(const MixerSpec&, const MixerSpec&) = default;
};

class TDXSound {
 public:
  TDXSound();
  ~TDXSound();
  TDXSound(const TDXSound&) = delete;
  TDXSound& operator=(const TDXSound&) = delete;

  // A list attaches itself when it is made and detaches when destroyed.
  void Attach(TDXWaveList& list);
  void Detach(TDXWaveList& list);

  // Opens the mixer and makes every attached list's clips playable, the most
  // recently attached list first. Any failure to open is silent: the device
  // stays closed and every PlayClip returns at once. A clip that cannot be
  // made stops the preparation there; the device stays open, and that clip
  // and every one prepared after it have no chunk.
  void Open();
  bool IsOpen() const;
  // Stops and releases every list's voices and chunks, then closes the mixer.
  void Close();
  // Makes an attached list's clips playable afresh, as opening does, for a
  // list whose samples came after the device opened (the web build's later
  // file). Stops the list's voices.
  void Refresh(TDXWaveList& list);

  // Drops voices that have finished. The main loop calls it every 500 ms.
  void ReclaimVoices();

  // What the mixer delivers, and how many channels it has now (0 while closed).
  const MixerSpec& Spec() const;
  int ChannelCount() const;
  // The mixer itself, to see what plays where.
  const Mixer& Mixing() const;

 private:
  friend class TDXWaveList;
  friend class TWaveCollectionItem;

  // Starts the chunk once on a free channel, adding channels when none is
  // free. Copies no samples. False when the mixer refuses the voice.
  bool StartVoice(const Chunk& chunk, Voice& voice);
  bool VoiceFinished(const Voice& voice) const;
  void HaltVoice(const Voice& voice);
  // Halts whatever plays the chunk, before its samples go.
  void Forget(const Chunk& chunk);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class TWaveCollectionItem : public WaveItem {
 public:
  // A given clip record, kept by the item.
  TWaveCollectionItem(TDXWaveList& list, std::string name, bool looped, media::Wave wave);
  // A stored clip read in place: block must outlive the item (the embedded
  // assets do). Throws the reader's error for a damaged clip.
  TWaveCollectionItem(TDXWaveList& list, std::string name, bool looped, std::span<const std::uint8_t> block);
  ~TWaveCollectionItem() override;
  TWaveCollectionItem(const TWaveCollectionItem&) = delete;
  TWaveCollectionItem& operator=(const TWaveCollectionItem&) = delete;

  // Starts a new voice of the clip and returns at once; with wait, returns
  // when the voice has finished (checked every 10 ms) and drops it. Does
  // nothing unless the list is prepared on an open device. Throws
  // media::Error "IDirectSoundBuffer not made" when the clip has no chunk.
  void PlayClip(bool wait) override;

  const std::string& Name() const { return name_; }
  bool Looped() const { return looped_; }
  // A copy of the clip record. The record itself stays for the whole run:
  // the chunk is made from it, again if the device opens again.
  media::Wave Wave() const {
    return {{clip_.Format.begin(), clip_.Format.end()}, {clip_.Samples.begin(), clip_.Samples.end()}};
  }
  bool HasBuffer() const { return chunk_.Bytes != nullptr; }

 private:
  friend class TDXWaveList;
  // Converts the clip to the mixer's format; false when it cannot be.
  bool Convert(const MixerSpec& spec);
  // Wraps the converted clip in a chunk, converting first where needed.
  bool MakeBuffer(const MixerSpec& spec);
  void FreeBuffer();

  TDXWaveList& list_;
  std::string name_;
  bool looped_;
  media::Wave owned_;     // a given record; empty for a stored clip
  media::WaveView clip_;  // the record: in the stored bytes or in owned_
  std::vector<std::uint8_t> converted_;  // a clip in another form, converted
  Chunk playable_;                       // the clip as the mixer takes it: its own samples or converted_
  MixerSpec converted_for_;
  Chunk chunk_;  // playable_ while the device is open
};

// A clip as a list holds it before the device opens.
struct ClipRecord {
  std::string Name;
  Wave Clip;
};

class TDXWaveList : public WaveList {
 public:
  // Reads the catalogue's clips from the embedded assets. A damaged clip
  // throws the reader's error.
  TDXWaveList(const WaveListCatalogue& catalogue, TDXSound& sound);
  // A list of given clips: for tools and tests.
  TDXWaveList(std::string name, std::vector<ClipRecord> clips, TDXSound& sound);
  ~TDXWaveList() override;
  TDXWaveList(const TDXWaveList&) = delete;
  TDXWaveList& operator=(const TDXWaveList&) = delete;

  TWaveCollectionItem& Items(int index) override;
  int Count() const override;
  const std::string& ListName() const;

  // The voices started and not yet reclaimed, in start order.
  const std::vector<Voice>& Voices() const { return voices_; }
  bool Prepared() const { return prepared_; }

  // Used by the device. Convert turns the clips into the given format
  // before the mixer opens; Prepare makes the chunks once it is open. Both go
  // in index order and do nothing more once stopped is set (by this list or
  // an earlier one).
  void Convert(const MixerSpec& spec, bool& stopped);
  void Prepare(bool& stopped);
  void Release();
  void ReclaimVoices();

 private:
  friend class TWaveCollectionItem;
  friend class TDXSound;

  TDXSound* sound_;
  std::string name_;
  std::vector<std::unique_ptr<TWaveCollectionItem>> items_;
  std::vector<Voice> voices_;
  bool prepared_ = false;
};

}  // namespace media
