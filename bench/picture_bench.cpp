// Benchmarks of the picture decoder on a busy picture and of the flood fill.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "busy_picture.h"
#include "picture/picture.h"

namespace {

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

// A damaged picture: one fill opcode seeding the same area again and again with a pen whose
// paint leaves it fillable (visual 0x1F under a priority), 32,000 fills in 64 KB.
void BM_picture_repeated_fills(benchmark::State& state) {
  std::vector<uint8_t> data = {0xF0, 0x1F, 0xF2, 6, 0xF8};
  while (data.size() < 64000) data.insert(data.end(), {80, 84});
  data.push_back(0xFF);
  auto p = std::make_unique<PictureState>();
  for (auto _ : state) {
    picture_decode(*p, data, true);
    benchmark::DoNotOptimize(p->buf.data());
  }
  state.SetBytesProcessed(state.iterations() * int64_t(data.size()));
}
BENCHMARK(BM_picture_repeated_fills);

}  // namespace
