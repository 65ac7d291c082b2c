// Benchmarks of the screen refresh: a region copied to the surface when every pixel
// changed, and again when none did (an object standing still); the whole picture copied
// again unchanged beside a memcmp of the picture buffer, the floor of that check.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "screen/screen.h"

namespace {
// The whole picture in alternating colours, on the screen.
void alternating_picture_shown(Game& g) {
  screen_init(g);
  for (size_t i = 0; i < g.pic.buf.size(); ++i) g.pic.buf[i] = uint8_t(0x40 | (i % 16));
  picture_show(g);
}

// A 40 x 40 region, the size of two figures side by side, over the whole picture of
// alternating colours; `changing` flips the region's colours before every copy.
void region_bench(benchmark::State& state, bool changing) {
  HeadlessPlatform platform;
  Game g(platform);
  alternating_picture_shown(g);
  for (auto _ : state) {
    if (changing)
      for (int r = 60; r < 100; ++r)
        for (int c = 50; c < 90; ++c) g.pic.buf[size_t(r * kPicWidth + c)] ^= 0x0F;
    region_blit(g, 50, 99, 40, 40);
    benchmark::DoNotOptimize(platform.surface_pixels());
  }
  state.SetItemsProcessed(state.iterations() * 40 * 40);
  state.counters["updates"] = double(platform.surface_updates());
}

void BM_region_blit_changed(benchmark::State& state) { region_bench(state, true); }
BENCHMARK(BM_region_blit_changed);
void BM_region_blit_unchanged(benchmark::State& state) { region_bench(state, false); }
BENCHMARK(BM_region_blit_unchanged);

// The whole picture of alternating colours shown, then copied again with nothing changed.
void BM_picture_blit_unchanged(benchmark::State& state) {
  HeadlessPlatform platform;
  Game g(platform);
  alternating_picture_shown(g);
  for (auto _ : state) {
    region_blit(g, 0, kPicLastRow, kPicWidth, kPicHeight);
    benchmark::DoNotOptimize(platform.surface_pixels());
  }
  state.SetItemsProcessed(state.iterations() * kPicSize);
  state.counters["updates"] = double(platform.surface_updates());
}
BENCHMARK(BM_picture_blit_unchanged);

// memcmp of the picture buffer with a copy of it: the least a check of the whole picture
// can cost.
void BM_picture_memcmp(benchmark::State& state) {
  std::vector<uint8_t> a(kPicSize, 0x47), b(a);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(std::memcmp(a.data(), b.data(), a.size()));
  }
  state.SetItemsProcessed(state.iterations() * kPicSize);
}
BENCHMARK(BM_picture_memcmp);
}  // namespace
