// The sound device and lists on the program's mixer, under SDL's dummy audio driver
// (which consumes the mix in real time) and its disk driver (which writes the
// mix to a file we read back).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "media/catalogue.h"
#include "media/embedded.h"
#include "media/errors.h"
#include "media/wave_list.h"
#include "tests/unit/scoped_env.h"

namespace media {
namespace {

Wave Clip(std::size_t samples, std::uint8_t level = 160, int bits = 8, int tag = 1, int channels = 1) {
  Wave w;
  const int rate = 22050;
  const int align = channels * bits / 8;
  auto put16 = [&](int v) { w.Format.push_back(v & 0xFF), w.Format.push_back((v >> 8) & 0xFF); };
  auto put32 = [&](int v) { put16(v & 0xFFFF), put16((v >> 16) & 0xFFFF); };
  put16(tag), put16(channels), put32(rate), put32(rate * align), put16(align), put16(bits);
  w.Samples.assign(samples, level);
  return w;
}

// A 441 Hz sine of the given amplitude around the 8-bit silence of 128. A
// smooth tone, so the resampler's ringing does not raise its peak.
Wave Tone(std::size_t samples, int amplitude) {
  Wave w = Clip(samples);
  for (std::size_t i = 0; i < samples; ++i)
    w.Samples[i] = static_cast<std::uint8_t>(128 + std::lround(amplitude * std::sin(2 * M_PI * 441.0 * i / 22050.0)));
  return w;
}

constexpr std::size_t kLong = 22050 * 3;  // outlasts any test below
constexpr std::size_t kShort = 441;       // 20 ms

std::vector<ClipRecord> Clips(std::initializer_list<Wave> waves) {
  std::vector<ClipRecord> out;
  for (const Wave& w : waves) out.push_back({"Clip" + std::to_string(out.size()), w});
  return out;
}

bool WaitUntil(auto done) {
  for (int i = 0; i < 300; ++i) {  // the dummy driver plays in real time; allow 3 s
    if (done()) return true;
    SDL_Delay(10);
  }
  return done();
}

bool AllClipsEmbedded() {
  for (const auto* list : {&DXWaveListCatalogue(), &DXWaveListVelkommenCatalogue()})
    for (int i = 0; i < static_cast<int>(list->Items.size()); ++i) {
      bool present = false;
      for (const EmbeddedFile& f : EmbeddedFiles()) present = present || f.Path == ClipPath(*list, i);
      if (!present) return false;
    }
  return true;
}

bool AudioInUse() { return SDL_WasInit(SDL_INIT_AUDIO) != 0; }

class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    if (AudioInUse()) GTEST_SKIP() << "audio already opened by someone else in this process";
  }
  ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
};

TEST_F(Sound, OpensAndPreparesTheCataloguedListsAtTheMixerRate) {
  if (!AllClipsEmbedded()) GTEST_SKIP() << "clips not in the build yet";
  TDXSound sound;
  TDXWaveList chatter(DXWaveListCatalogue(), sound);
  TDXWaveList welcome(DXWaveListVelkommenCatalogue(), sound);
  ASSERT_EQ(chatter.Count(), 45);
  ASSERT_EQ(welcome.Count(), 4);
  EXPECT_EQ(welcome.Items(3).Name(), "Doing");
  EXPECT_FALSE(chatter.Items(0).Looped());
  EXPECT_FALSE(sound.IsOpen());

  sound.Open();
  ASSERT_TRUE(sound.IsOpen());
  const MixerSpec spec = sound.Spec();
  EXPECT_GT(spec.Frequency, 0);
  for (TDXWaveList* list : {&chatter, &welcome})
    for (int i = 0; i < list->Count(); ++i) EXPECT_TRUE(list->Items(i).HasBuffer()) << list->ListName() << " " << i;

  // The chunk holds the whole clip at the mixer's rate: N samples at 22050 Hz
  // become N * rate / 22050 frames, give or take the resampler's edge.
  for (int index : {0, 3}) {
    welcome.Items(index).PlayClip(false);
    const Voice voice = welcome.Voices().back();
    const Chunk* chunk = sound.Mixing().ChunkOn(voice.Channel);
    ASSERT_NE(chunk, nullptr);
    const double expected = welcome.Items(index).Wave().Samples.size() * double(spec.Frequency) / 22050.0;
    const int frame = SDL_AUDIO_BITSIZE(chunk->Format) / 8 * spec.Channels;
    EXPECT_NEAR(chunk->Length / frame, expected, 4) << index;
  }
  // The clip records stay after the chunks are made, also after closing.
  sound.Close();
  EXPECT_EQ(welcome.Items(0).Wave().Samples.size(), 75201u);
}

TEST_F(Sound, SameClipTwiceSoundsTwice) {
  TDXSound sound;
  TDXWaveList list("List", Clips({Clip(kLong)}), sound);
  sound.Open();
  ASSERT_TRUE(sound.IsOpen());
  list.Items(0).PlayClip(false);
  list.Items(0).PlayClip(false);
  ASSERT_EQ(list.Voices().size(), 2u);
  EXPECT_NE(list.Voices()[0].Channel, list.Voices()[1].Channel);
  EXPECT_EQ(sound.Mixing().Playing(-1), 2);
  for (const Voice& v : list.Voices()) EXPECT_EQ(sound.Mixing().ChunkOn(v.Channel), sound.Mixing().ChunkOn(list.Voices()[0].Channel));
}

TEST_F(Sound, ChannelsGrowSoEveryVoiceStarts) {
  TDXSound sound;
  TDXWaveList list("List", Clips({Clip(kLong), Clip(kLong, 100)}), sound);
  sound.Open();
  ASSERT_TRUE(sound.IsOpen());
  EXPECT_EQ(sound.ChannelCount(), 8);
  for (int i = 0; i < 20; ++i) list.Items(i % 2).PlayClip(false);
  ASSERT_EQ(list.Voices().size(), 20u);
  std::set<int> channels;
  for (const Voice& v : list.Voices()) channels.insert(v.Channel);
  EXPECT_EQ(channels.size(), 20u);
  EXPECT_GE(sound.ChannelCount(), 20);
  EXPECT_EQ(sound.Mixing().Playing(-1), 20);
}

TEST_F(Sound, ReclaimDropsFinishedVoicesOnly) {
  TDXSound sound;
  TDXWaveList list("List", Clips({Clip(kShort), Clip(kLong)}), sound);
  sound.Open();
  ASSERT_TRUE(sound.IsOpen());
  list.Items(0).PlayClip(false);
  list.Items(1).PlayClip(false);
  list.Items(0).PlayClip(false);
  const Voice long_voice = list.Voices()[1];
  ASSERT_TRUE(WaitUntil([&] { return sound.Mixing().Playing(-1) == 1; }));
  EXPECT_EQ(list.Voices().size(), 3u) << "voices stay until the reclaim step";
  sound.ReclaimVoices();
  ASSERT_EQ(list.Voices().size(), 1u);
  EXPECT_EQ(list.Voices()[0].Channel, long_voice.Channel);
  EXPECT_EQ(list.Voices()[0].Generation, long_voice.Generation);
}

TEST_F(Sound, ReusedChannelIsNotTakenForTheOldVoice) {
  TDXSound sound;
  TDXWaveList first("First", Clips({Clip(kShort)}), sound);
  TDXWaveList second("Second", Clips({Clip(kLong)}), sound);
  sound.Open();
  ASSERT_TRUE(sound.IsOpen());
  first.Items(0).PlayClip(false);
  const int channel = first.Voices()[0].Channel;
  ASSERT_TRUE(WaitUntil([&] { return sound.Mixing().Playing(channel) == 0; }));
  // The mixer hands out the lowest free channel: the one just finished.
  second.Items(0).PlayClip(false);
  ASSERT_EQ(second.Voices()[0].Channel, channel);
  ASSERT_EQ(sound.Mixing().Playing(channel), 1);
  sound.ReclaimVoices();
  EXPECT_TRUE(first.Voices().empty());
  EXPECT_EQ(second.Voices().size(), 1u);
  // Releasing the old list must not silence the other list's voice either.
  first.Release();
  EXPECT_EQ(sound.Mixing().Playing(channel), 1);
}

TEST_F(Sound, WaitingPlayReturnsAfterTheVoiceAndDropsIt) {
  TDXSound sound;
  TDXWaveList list("List", Clips({Clip(2205)}), sound);
  sound.Open();
  ASSERT_TRUE(sound.IsOpen());
  list.Items(0).PlayClip(true);
  EXPECT_TRUE(list.Voices().empty());
  EXPECT_EQ(sound.Mixing().Playing(-1), 0);
}

TEST_F(Sound, CloseStopsVoicesAndReleasesChunksThenReopens) {
  TDXSound sound;
  TDXWaveList list("List", Clips({Clip(kLong), Clip(kShort)}), sound);
  sound.Open();
  ASSERT_TRUE(sound.IsOpen());
  for (int i = 0; i < 12; ++i) list.Items(0).PlayClip(false);
  sound.Close();
  EXPECT_FALSE(sound.IsOpen());
  EXPECT_FALSE(AudioInUse());
  EXPECT_TRUE(list.Voices().empty());
  EXPECT_FALSE(list.Prepared());
  EXPECT_FALSE(list.Items(0).HasBuffer());
  EXPECT_EQ(sound.ChannelCount(), 0);
  list.Items(0).PlayClip(false);  // closed: nothing, no error
  EXPECT_TRUE(list.Voices().empty());

  // The clip records survive, so the device can make the chunks again.
  sound.Open();
  ASSERT_TRUE(sound.IsOpen());
  EXPECT_TRUE(list.Items(0).HasBuffer());
  EXPECT_TRUE(list.Items(1).HasBuffer());
  list.Items(0).PlayClip(false);
  EXPECT_EQ(sound.Mixing().Playing(-1), 1);
}

TEST_F(Sound, ListsGoBeforeTheDeviceInEitherOrder) {
  // The main window's order: lists destroyed first, each stopping its voices
  // while the mixer is open.
  {
    TDXSound sound;
    auto list = std::make_unique<TDXWaveList>("List", Clips({Clip(kLong)}), sound);
    sound.Open();
    ASSERT_TRUE(sound.IsOpen());
    list->Items(0).PlayClip(false);
    list->Items(0).PlayClip(false);
    list.reset();
    EXPECT_EQ(sound.Mixing().Playing(-1), 0);
    sound.ReclaimVoices();
  }
  EXPECT_FALSE(AudioInUse());
  // A device destroyed first closes the mixer and leaves the list harmless.
  auto sound = std::make_unique<TDXSound>();
  TDXWaveList list("List", Clips({Clip(kLong)}), *sound);
  sound->Open();
  list.Items(0).PlayClip(false);
  sound.reset();
  EXPECT_FALSE(AudioInUse());
  EXPECT_TRUE(list.Voices().empty());
  list.Items(0).PlayClip(false);
}

TEST_F(Sound, NoUsableDriverLeavesTheDeviceClosedAndSilent) {
  ScopedEnv nowhere("SDL_AUDIODRIVER", "no-such-driver");
  TDXSound sound;
  TDXWaveList list("List", Clips({Clip(kLong), Clip(kShort, 128, 12)}), sound);
  sound.Open();
  EXPECT_FALSE(sound.IsOpen());
  EXPECT_FALSE(AudioInUse());
  EXPECT_FALSE(list.Prepared());
  // Even a clip that could never be made raises nothing on a closed device.
  EXPECT_NO_THROW(list.Items(0).PlayClip(false));
  EXPECT_NO_THROW(list.Items(1).PlayClip(false));
  EXPECT_NO_THROW(list.Items(1).PlayClip(true));
  EXPECT_TRUE(list.Voices().empty());
  sound.ReclaimVoices();
  sound.Close();
  EXPECT_THROW(list.Items(2), Error);
}

TEST_F(Sound, NoSoundCardSaysNothing) {
  // SDL's own choice of driver, as on a machine without a sound card or
  // audio server: whatever fails, nothing reaches stderr.
  ScopedEnv any("SDL_AUDIODRIVER", "alsa");
  testing::internal::CaptureStderr();
  TDXSound sound;
  TDXWaveList list("List", Clips({Clip(kShort)}), sound);
  sound.Open();
  const bool opened = sound.IsOpen();
  sound.Close();
  const std::string said = testing::internal::GetCapturedStderr();
  if (opened) GTEST_SKIP() << "this machine has a sound card";
  EXPECT_EQ(said, "");
}

std::string PlayError(WaveItem& item) {
  try {
    item.PlayClip(false);
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

TEST_F(Sound, AClipThatCannotBeMadeStopsThePreparation) {
  struct Case {
    const char* what;
    Wave clip;
  };
  const Case cases[] = {
      {"empty clip", Wave{}},
      {"no samples", Clip(0)},
      {"format block too short", Wave{{1, 0, 1, 0}, std::vector<std::uint8_t>(100, 128)}},
      {"not PCM", Clip(100, 128, 8, 2)},
      {"12 bits per sample", Clip(100, 128, 12)},
      {"no channels", Clip(100, 128, 8, 1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TDXSound sound;
    // Made first, so prepared last: it comes after the failing clip.
    TDXWaveList earlier("Earlier", Clips({Clip(kShort)}), sound);
    TDXWaveList later("Later", Clips({Clip(kLong), c.clip, Clip(kShort)}), sound);
    sound.Open();
    ASSERT_TRUE(sound.IsOpen()) << "a clip failing stops only the preparation";
    EXPECT_TRUE(later.Items(0).HasBuffer());
    EXPECT_FALSE(later.Items(1).HasBuffer());
    EXPECT_FALSE(later.Items(2).HasBuffer());
    EXPECT_FALSE(earlier.Items(0).HasBuffer());

    EXPECT_EQ(PlayError(later.Items(0)), "");
    EXPECT_EQ(PlayError(later.Items(1)), "IDirectSoundBuffer not made");
    EXPECT_EQ(PlayError(later.Items(2)), "IDirectSoundBuffer not made");
    EXPECT_EQ(PlayError(earlier.Items(0)), "IDirectSoundBuffer not made");
    EXPECT_EQ(later.Voices().size(), 1u);
  }
}

// --- what reaches the output -------------------------------------------------

struct Output {
  MixerSpec spec;
  std::vector<std::int16_t> samples;  // interleaved
};

// Runs the device on SDL's disk driver for as long as it lives: make the
// device and lists after it, open, play, then Finish.
class DiskRecording {
 public:
  // Waits for every voice to end, closes the device and returns the mix as
  // it was written.
  Output Finish(TDXSound& sound) {
    Output out;
    out.spec = sound.Spec();
    WaitUntil([&] { return sound.Mixing().Playing(-1) == 0; });
    SDL_Delay(100);  // let the buffer holding the last voice's end reach the file
    sound.Close();
    std::ifstream in(path_, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out.samples.resize(raw.size() / 2);
    std::memcpy(out.samples.data(), raw.data(), out.samples.size() * 2);
    return out;
  }
  ~DiskRecording() { std::remove(path_.c_str()); }

 private:
  // Other builds may run these tests at the same time: one file per process.
  std::string path_ = testing::TempDir() + "bramsvig_sound_test_" + std::to_string(getpid()) + ".raw";
  ScopedEnv driver_{"SDL_AUDIODRIVER", "disk"};
  ScopedEnv file_{"SDL_DISKAUDIOFILE", path_.c_str()};
};

// Plays the given items of a list of the given clips, all at once, and
// returns what reached the output.
Output RecordDisk(std::initializer_list<Wave> clips, std::initializer_list<int> plays) {
  DiskRecording recording;
  TDXSound sound;
  TDXWaveList list("List", Clips(clips), sound);
  sound.Open();
  if (!sound.IsOpen()) return {};
  for (int i : plays) list.Items(i).PlayClip(false);
  return recording.Finish(sound);
}

struct Sounding {
  std::size_t first = 0, last = 0;  // frames holding any non-zero sample
  int peak = 0;
  int most_common = 0;  // the most frequent non-zero sample value
};

Sounding Measure(const Output& out) {
  Sounding s;
  const std::size_t channels = static_cast<std::size_t>(out.spec.Channels);
  std::map<int, int> counts;
  bool any = false;
  for (std::size_t i = 0; i < out.samples.size(); ++i) {
    const int v = out.samples[i];
    if (v == 0) continue;
    if (!any) s.first = i / channels;
    any = true;
    s.last = i / channels;
    s.peak = std::max(s.peak, std::abs(v));
    ++counts[v];
  }
  int best = 0;
  for (auto [value, count] : counts)
    if (count > best) best = count, s.most_common = value;
  return s;
}

TEST_F(Sound, OutputHoldsTheClipAtItsLengthAndLevel) {
  // 0.2 s of a tone 32 steps high: 32 * 256 in a 16-bit mix.
  const std::size_t n = 4410;
  const Output one = RecordDisk({Tone(n, 32)}, {0});
  ASSERT_EQ(one.spec.Format, AUDIO_S16SYS) << "disk driver unavailable or a different mix format";
  const Sounding s = Measure(one);
  const double frames = n * double(one.spec.Frequency) / 22050.0;
  EXPECT_NEAR(double(s.last - s.first + 1), frames, frames * 0.01);
  EXPECT_NEAR(s.peak, 32 * 256, 32 * 256 * 0.03);
}

TEST_F(Sound, OverlappingVoicesAreMixed) {
  // A steady level, so that the sum shows whatever the two voices' offset:
  // where they overlap the output holds twice the level of one.
  const std::size_t n = 4410;
  const Output two = RecordDisk({Clip(n, 160)}, {0, 0});
  ASSERT_EQ(two.spec.Format, AUDIO_S16SYS) << "disk driver unavailable or a different mix format";
  const Sounding t = Measure(two);
  EXPECT_NEAR(t.most_common, 2 * 32 * 256, 2 * 32 * 256 * 0.01);
  const double frames = n * double(two.spec.Frequency) / 22050.0;
  EXPECT_GE(double(t.last - t.first + 1), frames * 0.99);
  // Both start within one mixer buffer of each other.
  EXPECT_LE(double(t.last - t.first + 1), frames * 1.01 + 4096);
}

TEST_F(Sound, LoudOverlapsClipAndClipFormsAddAlike) {
  // 8-bit clips are widened as they are mixed, other forms converted first;
  // either way voices add with clipping at the 16-bit range.
  const std::size_t n = 2205;
  struct Case {
    const char* what;
    Wave a, b;
    int expected;
  };
  const Case cases[] = {
      {"two loud 8-bit voices clip high", Clip(n, 255), Clip(n, 255), 32767},
      {"two low 8-bit voices clip low", Clip(n, 0), Clip(n, 0), -32768},
      // 0xA0A0 as a 16-bit sample, and 32 * 256 from the 8-bit voice.
      {"a 16-bit voice and an 8-bit voice", Clip(2 * n, 160, 16), Clip(n, 160), -24416 + 8192},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Output out = RecordDisk({c.a, c.b}, {0, 1});
    ASSERT_EQ(out.spec.Format, AUDIO_S16SYS) << "disk driver unavailable or a different mix format";
    EXPECT_EQ(Measure(out).most_common, c.expected);
  }
}

TEST_F(Sound, AClipStartedRightAfterOpeningBeginsTheOutput) {
  // Converting the 49 clips takes a good part of a second on a slow machine;
  // it is done before the mixer starts, so a clip started right after opening
  // (the creation handler's welcome clip) begins the output, not silence.
  // The short bounce sound stands in for the long welcome clips.
  if (!AllClipsEmbedded()) GTEST_SKIP() << "clips not in the build yet";
  DiskRecording recording;
  TDXSound sound;
  TDXWaveList chatter(DXWaveListCatalogue(), sound);
  TDXWaveList welcome(DXWaveListVelkommenCatalogue(), sound);
  sound.Open();
  ASSERT_TRUE(sound.IsOpen());
  welcome.Items(3).PlayClip(false);
  const Output out = recording.Finish(sound);
  ASSERT_EQ(out.spec.Format, AUDIO_S16SYS);

  const auto& clip = welcome.Items(3).Wave().Samples;
  const auto sounding = std::find_if(clip.begin(), clip.end(), [](std::uint8_t v) { return v != 128; });
  const double clip_first = double(sounding - clip.begin()) * out.spec.Frequency / 22050.0;
  const Sounding s = Measure(out);
  EXPECT_GE(double(s.first), clip_first - 8);
  EXPECT_LE(double(s.first), clip_first + 2048) << "more than two mixer buffers of silence ahead of the clip";
}

}  // namespace
}  // namespace media
