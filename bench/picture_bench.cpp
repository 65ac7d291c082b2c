// Benchmarks of the picture decoder on a busy picture and of the flood fill.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "picture/picture.h"

namespace {

// A busy picture: a grid of walls whose cells are all filled, then many sloped and
// relative lines and a few hundred brush stamps of every kind over it.
std::vector<uint8_t> busy_picture() {
  std::vector<uint8_t> d;
  std::mt19937 rng(1);
  auto coord = [&](int limit) { return uint8_t(rng() % unsigned(limit)); };
  d.insert(d.end(), {0xF0, 0, 0xF2, 11});
  for (uint8_t x = 0; x < 160; x += 16) d.insert(d.end(), {0xF6, x, 0, x, 167});
  for (uint8_t y = 0; y < 168; y += 14) d.insert(d.end(), {0xF6, 0, y, 159, y});
  for (int y = 7; y < 168; y += 14) {  // one seed per cell, alternating fill modes
    for (int x = 8; x < 160; x += 16) {
      const int mode = (x / 16 + y / 14) % 3;
      if (mode == 0) d.insert(d.end(), {0xF0, uint8_t(1 + x % 14), 0xF3});
      if (mode == 1) d.insert(d.end(), {0xF0, uint8_t(1 + y % 14), 0xF2, uint8_t(5 + x % 9)});
      if (mode == 2) d.insert(d.end(), {0xF1, 0xF2, uint8_t(5 + y % 9)});
      d.insert(d.end(), {0xF8, uint8_t(x), uint8_t(y)});
    }
  }
  d.insert(d.end(), {0xF0, 14, 0xF2, 3, 0xF6});
  for (int i = 0; i < 400; ++i) d.insert(d.end(), {coord(160), coord(168)});
  d.insert(d.end(), {0xF0, 9, 0xF7, 80, 84});
  for (int i = 0; i < 400; ++i) d.push_back(uint8_t(rng() % 0xF0));
  for (int i = 0; i < 300; ++i) {
    const uint8_t pattern = uint8_t(rng() & 0x37);
    d.insert(d.end(), {0xF0, uint8_t(rng() % 16), 0xF9, pattern, 0xFA});
    if (pattern & 0x20) d.push_back(uint8_t(rng() % 0xF0));
    d.insert(d.end(), {coord(160), coord(168)});
  }
  d.push_back(0xFF);
  return d;
}

void BM_picture_decode(benchmark::State& state) {
  const std::vector<uint8_t> data = busy_picture();
  auto p = std::make_unique<PictureState>();
  picture_decode(*p, data, true);
  int64_t painted = 0;  // pixels of the picture that the decode changed from the cleared buffer
  for (uint8_t b : p->buf) painted += b != 0x4F;
  for (auto _ : state) {
    picture_decode(*p, data, true);
    benchmark::DoNotOptimize(p->buf.data());
  }
  state.SetItemsProcessed(state.iterations() * painted);
  state.SetBytesProcessed(state.iterations() * int64_t(data.size()));
  state.counters["painted"] = double(painted);
}
BENCHMARK(BM_picture_decode);

void BM_flood_fill(benchmark::State& state) {
  auto p = std::make_unique<PictureState>();
  pen_visual(*p, 2);
  pen_priority(*p, 7);
  for (auto _ : state) {
    pic_clear(*p, 0x4F);  // a 27 KB fill, small beside the flood fill it prepares
    flood_fill(*p, 80, 84);
    benchmark::DoNotOptimize(p->buf.data());
  }
  state.SetItemsProcessed(state.iterations() * kPicSize);
}
BENCHMARK(BM_flood_fill);

}  // namespace
