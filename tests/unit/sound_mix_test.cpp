// The mix runs at the clips' own format, so a clip reaches the output sample
// for sample: nothing is resampled ahead of the device, which keeps the
// start-up's clip conversion to a widening of the samples.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "media/wave_list.h"
#include "tests/unit/scoped_env.h"

namespace media {
namespace {

// An 8-bit mono 22050 Hz clip as the catalogue's clips are.
Wave Clip8(std::vector<std::uint8_t> samples) {
  Wave w;
  auto put16 = [&](int v) { w.Format.push_back(v & 0xFF), w.Format.push_back((v >> 8) & 0xFF); };
  auto put32 = [&](int v) { put16(v & 0xFFFF), put16((v >> 16) & 0xFFFF); };
  put16(1), put16(1), put32(22050), put32(22050), put16(1), put16(8);
  w.Samples = std::move(samples);
  return w;
}

TEST(SoundMix, AClipReachesTheOutputSampleForSample) {
  // Every 8-bit value, out of order, with neighbours far apart: a resampler
  // would smear them, a wrong sign or byte order would show at once.
  std::vector<std::uint8_t> samples(2 * 22050 / 10);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::uint8_t>(1 + (i * 97) % 255);

  const std::string path = testing::TempDir() + "bramsvig_mix_test_" + std::to_string(getpid()) + ".raw";
  std::vector<std::int16_t> out;
  MixerSpec spec;
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", path.c_str());
    ASSERT_EQ(SDL_Init(0), 0);
    TDXSound sound;
    std::vector<ClipRecord> clips;
    clips.push_back({"Clip", Clip8(samples)});
    TDXWaveList list("List", std::move(clips), sound);
    sound.Open();
    ASSERT_TRUE(sound.IsOpen()) << "disk driver unavailable";
    spec = sound.Spec();
    list.Items(0).PlayClip(true);
    SDL_Delay(100);
    sound.Close();
    std::ifstream in(path, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out.resize(raw.size() / 2);
    std::memcpy(out.data(), raw.data(), out.size() * 2);
  }
  std::remove(path.c_str());

  EXPECT_EQ(spec.Frequency, 22050);
  EXPECT_EQ(spec.Channels, 1);
  ASSERT_EQ(spec.Format, AUDIO_S16SYS);
  std::size_t first = 0;
  while (first < out.size() && out[first] == 0) ++first;
  ASSERT_GE(out.size(), first + samples.size()) << "the clip did not reach the output whole";
  // SDL widens through floating point: within one step of value * 256.
  int wrong = 0;
  for (std::size_t i = 0; i < samples.size(); ++i)
    if (std::abs(out[first + i] - (samples[i] - 128) * 256) > 1 && ++wrong <= 5)
      ADD_FAILURE() << "sample " << i << ": " << out[first + i] << " instead of " << (samples[i] - 128) * 256;
  EXPECT_EQ(wrong, 0);
  for (std::size_t i = first + samples.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "at output frame " << i;
}

}  // namespace
}  // namespace media
