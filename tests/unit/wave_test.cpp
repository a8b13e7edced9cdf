// The WAVE reader against the stored clip layout and against damaged blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "media/catalogue.h"
#include "media/embedded.h"
#include "media/errors.h"
#include "media/wave.h"

namespace media {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutId(Bytes& b, const char* id) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(id[i]));
}

Bytes FormatBody() {
  Bytes f;
  Put16(f, 1);      // PCM
  Put16(f, 1);      // mono
  Put32(f, 22050);  // samples per second
  Put32(f, 22050);  // bytes per second
  Put16(f, 1);      // block align
  Put16(f, 8);      // bits per sample
  return f;
}

Bytes Chunk(const char* id, const Bytes& body) {
  Bytes b;
  PutId(b, id);
  Put32(b, static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

Bytes Header(std::uint32_t riff_length = 0) {
  Bytes b;
  PutId(b, "RIFF");
  Put32(b, riff_length);
  PutId(b, "WAVE");
  return b;
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Ramp(std::size_t n) {
  Bytes s(n);
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return s;
}

// A clip laid out as the program stores it: RIFF length N + 47 (ten more than
// follow it), "fmt " of 16, "data" of N, then one 0 end byte.
Bytes StoredClip(const Bytes& samples) {
  const auto n = static_cast<std::uint32_t>(samples.size());
  Bytes b = Header(n + 47) + Chunk("fmt ", FormatBody()) + Chunk("data", samples);
  b.push_back(0);
  return b;
}

std::string ErrorOf(const Bytes& block) {
  try {
    ReadWave(block);
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

TEST(WaveReader, EmptyBlockIsEmptyClip) {
  const Wave wave = ReadWave({});
  EXPECT_TRUE(wave.Empty());
  EXPECT_TRUE(wave.Format.empty());
  EXPECT_TRUE(wave.Samples.empty());
}

TEST(WaveReader, StoredLayoutYieldsExactlyTheSamples) {
  // Odd lengths make the end byte the data chunk's pad byte, even ones leave
  // it standing alone; either way it is no sample.
  for (std::size_t n : {1u, 2u, 7u, 8u, 6460u, 30874u}) {
    SCOPED_TRACE(n);
    const Bytes samples = Ramp(n);
    const Bytes block = StoredClip(samples);
    ASSERT_EQ(block.size(), n + 45);
    const Wave wave = ReadWave(block);
    EXPECT_EQ(wave.Samples, samples);
    EXPECT_EQ(wave.Format, FormatBody());
    WaveFormat format;
    ASSERT_TRUE(wave.DecodeFormat(format));
    EXPECT_EQ(format.FormatTag, 1);
    EXPECT_EQ(format.Channels, 1);
    EXPECT_EQ(format.SamplesPerSec, 22050);
    EXPECT_EQ(format.AvgBytesPerSec, 22050);
    EXPECT_EQ(format.BlockAlign, 1);
    EXPECT_EQ(format.BitsPerSample, 8);
  }
}

TEST(WaveReader, RiffLengthIsIgnored) {
  const Bytes samples = Ramp(100);
  for (std::uint32_t riff_length : {0u, 1u, 147u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(riff_length);
    Bytes block = Header(riff_length) + Chunk("fmt ", FormatBody()) + Chunk("data", samples);
    EXPECT_EQ(ReadWave(block).Samples, samples);
  }
}

TEST(WaveReader, DamagedBlocks) {
  const Bytes good = StoredClip(Ramp(10));  // 55 bytes, samples at 44..53
  auto with = [&](std::size_t at, std::uint32_t value) {
    Bytes b = good;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return b;
  };
  auto cut = [&](std::size_t size) { return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)); };
  Bytes fmt_cut = Header() + Chunk("fmt ", FormatBody());
  fmt_cut.resize(fmt_cut.size() - 1);

  struct Case {
    const char* what;
    Bytes block;
    const char* error;
  };
  const Case cases[] = {
      {"not RIFF", with(0, 0x58464952 /* "RIFX" */), kWaveInvalid},
      {"no WAVE at 8", with(8, 0x20495641 /* "AVI " */), kWaveInvalid},
      {"lower-case riff", with(0, 0x66666972), kWaveInvalid},
      {"one byte", cut(1), kStreamReadError},
      {"RIFF and length only", cut(8), kStreamReadError},
      {"eleven bytes", cut(11), kStreamReadError},
      {"eleven bytes of rubbish", Bytes(11, 'x'), kStreamReadError},
      {"format block cut short", fmt_cut, kStreamReadError},
      {"fmt length past the end", with(16, 1000), kStreamReadError},
      {"fmt length near 4 GiB", with(16, 0xFFFFFFF8u), kStreamReadError},
      {"samples cut short", cut(50), kStreamReadError},
      {"data length two past the end", with(40, 12), kStreamReadError},
      {"data length near 4 GiB", with(40, 0xFFFFFFFFu), kStreamReadError},
      {"data length field cut short", Header() + Bytes{'d', 'a', 't', 'a', 3, 0}, kStreamReadError},
      {"valid stored clip", good, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.block), c.error) << c.what;
}

TEST(WaveReader, ChunkWalk) {
  const Bytes fmt = Chunk("fmt ", FormatBody());
  const Bytes a = Ramp(5), b = Bytes{1, 2, 3};

  // A header with no chunks is a clip without format and samples.
  EXPECT_TRUE(ReadWave(Header()).Empty());

  // Unknown chunks are stepped over, before and between the known ones.
  Wave w = ReadWave(Header() + Chunk("LIST", Ramp(9)) + fmt + Chunk("fact", {0, 0, 0, 0}) + Chunk("data", a));
  EXPECT_EQ(w.Samples, a);
  EXPECT_EQ(w.Format, FormatBody());

  // A later "data" or "fmt " replaces an earlier one.
  w = ReadWave(Header() + fmt + Chunk("data", a) + Chunk("data", b));
  EXPECT_EQ(w.Samples, b);
  w = ReadWave(Header() + Chunk("fmt ", {9, 9}) + Chunk("data", a) + fmt);
  EXPECT_EQ(w.Format, FormatBody());
  EXPECT_EQ(w.Samples, a);

  // A zero id ends the walk: what follows is never read, damaged or not.
  w = ReadWave(Header() + fmt + Chunk("data", a) + Bytes(8, 0) + Chunk("data", b));
  EXPECT_EQ(w.Samples, a);
  w = ReadWave(Header() + fmt + Chunk("data", a) + Bytes{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1});
  EXPECT_EQ(w.Samples, a);

  // A short header reads its missing bytes as zeros: a bare "data" id is a
  // data chunk of length 0, a cut unknown id is stepped over by nothing.
  w = ReadWave(Header() + fmt + Chunk("data", a) + Bytes{'d', 'a', 't', 'a'});
  EXPECT_TRUE(w.Samples.empty());
  w = ReadWave(Header() + fmt + Chunk("data", a) + Bytes{'L', 'I', 'S'});
  EXPECT_EQ(w.Samples, a);

  // An unknown chunk that claims more than is left steps to the end and
  // ends the walk quietly, even with a length near 4 GiB.
  Bytes runaway = Header() + fmt + Chunk("data", a);
  PutId(runaway, "junk");
  Put32(runaway, 0xFFFFFFFFu);
  runaway.push_back(7);
  EXPECT_EQ(ReadWave(runaway).Samples, a);

  // One byte beyond the samples is taken when the data length asks for it:
  // the length alone decides what the samples are.
  Bytes greedy = StoredClip(a);
  greedy[40] = 6;
  w = ReadWave(greedy);
  EXPECT_EQ(w.Samples.size(), 6u);
  EXPECT_EQ(w.Samples.back(), 0);
}

TEST(WaveReader, EveryEmbeddedClipHasItsCatalogueLength) {
  for (const WaveListCatalogue* list : {&DXWaveListCatalogue(), &DXWaveListVelkommenCatalogue()}) {
    for (int i = 0; i < static_cast<int>(list->Items.size()); ++i) {
      const std::string path = ClipPath(*list, i);
      SCOPED_TRACE(path);
      bool present = false;
      for (const EmbeddedFile& f : EmbeddedFiles()) present = present || f.Path == path;
      if (!present) GTEST_SKIP() << "clip not in the build yet: " << path;
      const auto block = Embedded(path);
      const auto n = static_cast<std::size_t>(list->Items[static_cast<std::size_t>(i)].SampleBytes);
      EXPECT_EQ(block.size(), n + 45);
      const Wave wave = ReadWave(block);
      EXPECT_EQ(wave.Samples.size(), n);
      EXPECT_EQ(wave.Format, FormatBody());
    }
  }
}

}  // namespace
}  // namespace media
