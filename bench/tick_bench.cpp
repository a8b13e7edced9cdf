// Cost of one scene tick on the software back surface, against the floor of
// copying one 514 x 600 XRGB frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "media/catalogue.h"
#include "media/image_list.h"
#include "media/sdl_surface.h"
#include "scene/scene.h"

namespace {

class Area : public scene::DrawArea {
 public:
  Area() { Back.Make(514, 600); }
  media::Surface& Surface() override { return Back; }
  void Flip() override {}
  media::SdlSurface Back;
};
class Slider : public scene::SpeedSlider {
 public:
  void SetEnabled(bool) override {}
};
class SilentList : public media::WaveList {
 public:
  class Item : public media::WaveItem {
   public:
    void PlayClip(bool) override {}
  };
  media::WaveItem& Items(int) override { return item; }
  int Count() const override { return 45; }
  Item item;
};

void BM_FrameCopyFloor(benchmark::State& state) {
  std::vector<std::uint32_t> a(514 * 600, 1), b(514 * 600);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameCopyFloor);

void BM_Tick(benchmark::State& state, bool main_phase) {
  media::TDXImageList list(media::DXImageListCatalogue()), parts(media::DXImageListPartsCatalogue()),
      harm(media::DXImageListHArmCatalogue());
  list.BuildSurfaces();
  parts.BuildSurfaces();
  harm.BuildSurfaces();
  Area area;
  Slider slider;
  SilentList waves, velkommen;
  scene::Scene scene({area, list, parts, harm, waves, velkommen, slider});
  scene.FormCreate(1);
  if (main_phase) scene.MutableState().IntroRunning = false;
  for (auto _ : state) {
    scene.DXTimerTimer();
    if (!main_phase && !scene.State().IntroRunning) scene.FormCreate(1);
  }
}
BENCHMARK_CAPTURE(BM_Tick, main_phase, true);
BENCHMARK_CAPTURE(BM_Tick, intro, false);

}  // namespace

BENCHMARK_MAIN();
