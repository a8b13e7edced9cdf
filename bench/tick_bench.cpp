// Cost of one scene tick on the software back surface, against the floor of
// copying one 514 x 600 XRGB frame, and the heap allocations a tick makes.
//
// Every heap allocation of this binary is counted: the C++ ones through the
// replaced global operator new, SDL's own (an RLE encoding, a blit map)
// through SDL_SetMemoryFunctions. Each benchmark reports "allocs_per_tick".
//
// Run through bench/run.py, which sets the benchmarks side by side in one run
// (interleaved repetitions) and prints the ratios.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "media/catalogue.h"
#include "media/image_list.h"
#include "media/sdl_surface.h"
#include "media/wave_list.h"
#include "scene/scene.h"

// ---- counting allocators -------------------------------------------------

namespace {
std::atomic<long long> g_allocations{0};

void* CountedAlloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

SDL_malloc_func g_sdl_malloc;
SDL_calloc_func g_sdl_calloc;
SDL_realloc_func g_sdl_realloc;
SDL_free_func g_sdl_free;

void* SDLCALL SdlMalloc(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return g_sdl_malloc(size);
}
void* SDLCALL SdlCalloc(size_t n, size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return g_sdl_calloc(n, size);
}
void* SDLCALL SdlRealloc(void* p, size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return g_sdl_realloc(p, size);
}
void SDLCALL SdlFree(void* p) { g_sdl_free(p); }

// Installed before main, so every SDL allocation of the run goes through it
// (the wrappers hand on to SDL's own functions, so mixed frees are fine).
const bool g_sdl_counting = [] {
  SDL_GetMemoryFunctions(&g_sdl_malloc, &g_sdl_calloc, &g_sdl_realloc, &g_sdl_free);
  return SDL_SetMemoryFunctions(SdlMalloc, SdlCalloc, SdlRealloc, SdlFree) == 0;
}();

// ---- the scene's surroundings, without a display or sound ------------------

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

struct Rig {
  Rig()
      : list(media::DXImageListCatalogue()), parts(media::DXImageListPartsCatalogue()),
        harm(media::DXImageListHArmCatalogue()), scene({area, list, parts, harm, waves, velkommen, slider}) {
    list.BuildSurfaces();
    parts.BuildSurfaces();
    harm.BuildSurfaces();
    // Warm-up: the first blit of a keyed surface encodes it (one allocation
    // per picture, kept for the run); draw every picture once so the measured
    // ticks see the steady state the program reaches within its first minute.
    for (media::TDXImageList* l : {&list, &parts, &harm})
      for (int i = 0; i < l->Count(); ++i) l->Items(i).Draw(area.Surface(), 0, 0, 0);
    scene.FormCreate(1);
  }
  Area area;
  media::TDXImageList list, parts, harm;
  Slider slider;
  SilentList waves, velkommen;
  scene::Scene scene;
};

void ReportAllocations(benchmark::State& state, long long before) {
  state.counters["allocs_per_tick"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                         benchmark::Counter::kAvgIterations);
  state.counters["sdl_counting"] = g_sdl_counting ? 1 : 0;
}

// ---- the floor ---------------------------------------------------------------

void BM_FrameCopyFloor(benchmark::State& state) {
  std::vector<std::uint32_t> a(514 * 600, 1), b(514 * 600);
  const long long before = g_allocations.load();
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_FrameCopyFloor);

// ---- the ticks -----------------------------------------------------------------

// Main phase: the backdrop, the props on the table and the cook, with the
// figure stepping at its starting period; the seeded generator walks
// through heads, faces and arm frames as in the program.
void BM_TickMain(benchmark::State& state) {
  Rig rig;
  rig.scene.MutableState().IntroRunning = false;
  rig.scene.MutableState().FrameCount = 0;
  for (int i = 0; i < 1000; ++i) rig.scene.DXTimerTimer();
  const long long before = g_allocations.load();
  for (auto _ : state) rig.scene.DXTimerTimer();
  ReportAllocations(state, before);
}
BENCHMARK(BM_TickMain);

// Intro while the logo hangs at the top: the intro picture and the logo.
void BM_TickIntroHold(benchmark::State& state) {
  Rig rig;
  const scene::SceneState start = rig.scene.State();
  rig.scene.DXTimerTimer();
  const long long before = g_allocations.load();
  for (auto _ : state) {
    if (rig.scene.State().FrameCount >= 70) rig.scene.MutableState() = start;
    rig.scene.DXTimerTimer();
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_TickIntroHold);

// Intro while the logo drops and bounces: the intro picture is drawn twice
// (once by the frame, once more under the moving logo), so this tick holds
// two backdrop-sized copies.
void BM_TickDrop(benchmark::State& state) {
  Rig rig;
  rig.scene.MutableState().FrameCount = 70;
  const scene::SceneState start = rig.scene.State();
  rig.scene.DXTimerTimer();
  const long long before = g_allocations.load();
  for (auto _ : state) {
    if (!rig.scene.State().IntroRunning) rig.scene.MutableState() = start;
    rig.scene.DXTimerTimer();
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_TickDrop);

// The scene's one backdrop-sized draw alone (the Background picture blitted
// onto the back surface): what the SDL blit adds to the plain copy.
void BM_BackdropBlit(benchmark::State& state) {
  Rig rig;
  media::ImageItem& backdrop = rig.list.Items(1);
  const long long before = g_allocations.load();
  for (auto _ : state) {
    backdrop.Draw(rig.area.Surface(), 0, 0, 0);
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_BackdropBlit);

// ---- parts of the start-up -----------------------------------------------------
// Not figures with a goal of their own: they tell where the start-up time goes.

// Reading the pictures from the embedded assets and building their surfaces.
void BM_StartupPictures(benchmark::State& state) {
  for (auto _ : state) {
    media::TDXImageList list(media::DXImageListCatalogue()), parts(media::DXImageListPartsCatalogue()),
        harm(media::DXImageListHArmCatalogue());
    list.BuildSurfaces();
    parts.BuildSurfaces();
    harm.BuildSurfaces();
  }
}
BENCHMARK(BM_StartupPictures)->Unit(benchmark::kMillisecond);

// Reading the clips and converting them to a mixer format, as the sound
// device does before the mixer opens: the program's 22050 Hz mono, and for
// comparison 44100 Hz stereo, which needs resampling.
void BM_StartupClips(benchmark::State& state) {
  const media::MixerSpec mix{static_cast<int>(state.range(0)), AUDIO_S16SYS, static_cast<int>(state.range(1))};
  for (auto _ : state) {
    media::TDXSound sound;
    media::TDXWaveList waves(media::DXWaveListCatalogue(), sound),
        velkommen(media::DXWaveListVelkommenCatalogue(), sound);
    bool stopped = false;
    velkommen.Convert(mix, stopped);
    waves.Convert(mix, stopped);
    if (stopped) state.SkipWithError("a clip did not convert");
  }
}
BENCHMARK(BM_StartupClips)->Args({22050, 1})->Args({44100, 2})->Unit(benchmark::kMillisecond);

// The counters themselves: one C++ and one SDL allocation per iteration must
// read as 2, or the zeros above prove nothing.
void BM_CounterCheck(benchmark::State& state) {
  const long long before = g_allocations.load();
  for (auto _ : state) {
    int* p = new int(1);
    benchmark::DoNotOptimize(p);
    delete p;
    void* q = SDL_malloc(16);
    benchmark::DoNotOptimize(q);
    SDL_free(q);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_CounterCheck);

}  // namespace

BENCHMARK_MAIN();
