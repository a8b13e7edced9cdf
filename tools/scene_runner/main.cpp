// bramsvig-scene: runs the real scene with the real, embedded pictures on a
// software back surface, without a window or a sound card, and prints the
// state after each tick as one JSON object per line. Tests, benchmarks and
// documentation use it to see the scene without a screen. With --summary it
// prints no tick lines but checks every tick itself and ends with one JSON
// summary (tools/soak.sh runs it so for millions of ticks).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "app/cli/options.h"
#include "media/catalogue.h"
#include "media/image_list.h"
#include "scene/scene.h"
#include "tools/scene_runner/recorders.h"
#include "tools/scene_runner/summary.h"

namespace {

constexpr const char* kUsage =
    "usage: bramsvig-scene [--seed N] [--ticks N] [--slider T:P]... [--frame T:FILE]...\n"
    "       bramsvig-scene --summary [--progress N] [--seed N] [--ticks N] [--slider T:P]...\n";

struct Options {
  std::uint64_t Seed = 1;
  long Ticks = 600;
  std::multimap<long, int> Sliders;           // before tick T, move the slider to P
  std::multimap<long, std::string> Frames;    // after tick T, write the back surface
  bool Summary = false;                       // check every tick, print one summary
  long Progress = 0;                          // a progress line every N ticks; 0: every tenth of the run
};

bool ParseNumber(const char* text, long long min, long long max, long long* out) {
  if (text == nullptr || *text == '\0') return false;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0' || value < min || value > max) return false;
  *out = value;
  return true;
}

bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    long long number = 0;
    if (arg == "--summary") {
      options->Summary = true;
      continue;  // a flag: no value follows
    }
    if (arg == "--progress" && ParseNumber(value, 1, 1'000'000'000'000ll, &number)) {
      options->Progress = static_cast<long>(number);
    } else if (const auto seed = arg == "--seed" && value != nullptr ? app::cli::SeedFromText(value) : std::nullopt;
               seed) {
      // Read as the program reads its --seed, so both start the same sequence.
      options->Seed = *seed;
    } else if (arg == "--ticks" && ParseNumber(value, 0, 1'000'000'000'000ll, &number)) {
      options->Ticks = static_cast<long>(number);
    } else if ((arg == "--slider" || arg == "--frame") && value != nullptr) {
      const std::string pair = value;
      const auto colon = pair.find(':');
      long long tick = 0;
      if (colon == std::string::npos || !ParseNumber(pair.substr(0, colon).c_str(), 0, 1'000'000'000'000ll, &tick))
        return false;
      const std::string rest = pair.substr(colon + 1);
      if (arg == "--slider") {
        long long position = 0;
        if (!ParseNumber(rest.c_str(), 1, 10, &position)) return false;
        options->Sliders.emplace(static_cast<long>(tick), static_cast<int>(position));
      } else {
        if (rest.empty()) return false;
        options->Frames.emplace(static_cast<long>(tick), rest);
      }
    } else {
      return false;
    }
    ++i;
  }
  return true;
}

void PrintTick(long tick, const scene::SceneState& s, bool slider_enabled,
               const std::vector<runner::ClipRecord>& clips, const std::vector<runner::DrawRecord>& draws) {
  std::printf(
      "{\"tick\":%ld,\"IntroRunning\":%s,\"FrameCount\":%d,\"LogoY\":%.17g,\"LogoSpeed\":%.17g,"
      "\"BounceCount\":%d,\"HeadFrame\":%d,\"HeadDX\":%d,\"HeadDY\":%d,\"StepPeriod\":%d,\"VArmFrame\":%d,"
      "\"HArmFrame\":%d,\"ChatterTicks\":%d,\"ChatterPeriod\":%d,\"Voice\":%d,\"SliderEnabled\":%s,\"clips\":[",
      tick, s.IntroRunning ? "true" : "false", s.FrameCount, s.LogoY, s.LogoSpeed, s.BounceCount, s.HeadFrame,
      s.HeadDX, s.HeadDY, s.StepPeriod, s.VArmFrame, s.HArmFrame, s.ChatterTicks, s.ChatterPeriod, s.Voice,
      slider_enabled ? "true" : "false");
  for (std::size_t i = 0; i < clips.size(); ++i)
    std::printf("%s[\"%s\",%d]", i ? "," : "", clips[i].List.c_str(), clips[i].Index);
  std::printf("],\"draws\":[");
  for (std::size_t i = 0; i < draws.size(); ++i)
    std::printf("%s[\"%s\",%d,%d,%d]", i ? "," : "", draws[i].List.c_str(), draws[i].Index, draws[i].X, draws[i].Y);
  std::printf("]}\n");
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    media::TDXImageList image_list(media::DXImageListCatalogue());
    media::TDXImageList parts(media::DXImageListPartsCatalogue());
    media::TDXImageList harm(media::DXImageListHArmCatalogue());
    image_list.BuildSurfaces();
    parts.BuildSurfaces();
    harm.BuildSurfaces();

    std::vector<runner::DrawRecord> draws;
    std::vector<runner::ClipRecord> clips;
    runner::RecordingImageList rec_image_list(image_list, draws), rec_parts(parts, draws), rec_harm(harm, draws);
    const auto& waves = media::DXWaveListCatalogue();
    const auto& velkommen = media::DXWaveListVelkommenCatalogue();
    runner::RecordingWaveList rec_waves(std::string(waves.ListName), static_cast<int>(waves.Items.size()), clips);
    runner::RecordingWaveList rec_velkommen(std::string(velkommen.ListName),
                                            static_cast<int>(velkommen.Items.size()), clips);
    runner::HeadlessDrawArea area;
    runner::HeadlessSlider slider;
    scene::Scene scene({area, rec_image_list, rec_parts, rec_harm, rec_waves, rec_velkommen, slider});

    runner::SummaryCheck check(options.Seed, options.Ticks, options.Progress);
    // In summary mode each tick goes to the check instead of standard output;
    // at the first violation the summary names it and the run stops.
    auto report = [&](long tick) {
      if (!options.Summary) {
        PrintTick(tick, scene.State(), slider.Enabled, clips, draws);
        return true;
      }
      if (check.Tick(tick, scene.State(), slider.Enabled, clips, draws)) return true;
      check.Print(tick);
      std::fprintf(stderr, "bramsvig-scene: %s\n", check.Violation().c_str());
      return false;
    };

    scene.FormCreate(options.Seed);
    if (!report(0)) return 3;
    for (long tick = 1; tick <= options.Ticks; ++tick) {
      clips.clear();
      draws.clear();
      auto [first, last] = options.Sliders.equal_range(tick);
      for (auto it = first; it != last; ++it) {
        if (options.Summary) check.SliderMove(it->second, slider.Enabled);
        if (slider.Enabled) scene.TrackBarChange(it->second);
      }
      scene.DXTimerTimer();
      if (!report(tick)) return 3;
      auto [frame_first, frame_last] = options.Frames.equal_range(tick);
      for (auto it = frame_first; it != frame_last; ++it) {
        if (!area.Back.SaveBmp24(it->second.c_str())) {
          std::fprintf(stderr, "bramsvig-scene: cannot write %s\n", it->second.c_str());
          return 1;
        }
      }
    }
    if (options.Summary) check.Print(options.Ticks);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bramsvig-scene: %s\n", error.what());
    return 1;
  }
  return 0;
}
