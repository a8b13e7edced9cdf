// Cost of sharp scaling the 800 x 600 picture to common screens, whole and
// for the part a changed 200 x 300 source rectangle reaches, against the
// floor of copying the scaled frame once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "app/display/sharp_scaler.h"

namespace {

using app::display::Rect;
using app::display::SharpScaler;

constexpr int kSrcW = 800;
constexpr int kSrcH = 600;

struct Frames {
  std::vector<std::uint32_t> Src, Dst;
  SharpScaler Scaler;
  Frames(int dst_w, int dst_h)
      : Src(static_cast<std::size_t>(kSrcW) * kSrcH), Dst(static_cast<std::size_t>(dst_w) * dst_h) {
    std::mt19937 rng(1);
    for (auto& p : Src) p = rng() & 0xFFFFFF;
    Scaler.Configure(kSrcW, kSrcH, dst_w, dst_h);
  }
  void Scale(Rect r) { Scaler.Scale(Src.data(), kSrcW * 4, Dst.data(), Scaler.DstWidth() * 4, r); }
};

// Arguments: the destination size.
void BM_ScaleWhole(benchmark::State& state) {
  Frames f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const Rect all{0, 0, f.Scaler.DstWidth(), f.Scaler.DstHeight()};
  for (auto _ : state) {
    f.Scale(all);
    benchmark::DoNotOptimize(f.Dst.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * all.W * all.H);
}

// What changes when a 200 x 300 part of the drawing area changes.
void BM_ScaleSourceRect(benchmark::State& state) {
  Frames f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const Rect part = f.Scaler.DestCovering({400, 150, 200, 300});
  for (auto _ : state) {
    f.Scale(part);
    benchmark::DoNotOptimize(f.Dst.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * part.W * part.H);
  state.counters["dst_w"] = part.W;
  state.counters["dst_h"] = part.H;
}

// The floor: one copy of a frame of the destination's size.
void BM_CopyFloor(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0) * state.range(1));
  std::vector<std::uint32_t> from(n, 0x123456), to(n);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), n * 4);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

void Screens(benchmark::internal::Benchmark* b) {
  b->Args({1440, 1080})->Args({1024, 768})->Args({1600, 1200})->Args({640, 480});
}

BENCHMARK(BM_ScaleWhole)->Apply(Screens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleSourceRect)->Apply(Screens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyFloor)->Args({1440, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
