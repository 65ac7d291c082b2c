// Benchmark of one interpreter cycle's object work: 16 animated objects wandering and
// cycling over a busy picture, with mirrored loops, priority bands and control lines.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "screen/screen.h"
#include "view/view.h"

namespace {
// A view of four loops of four 12 x 20 cels. Loop 1 shows loop 0's cels mirrored and
// loop 3 loop 2's, so turning objects flip their cels as they are drawn.
std::vector<uint8_t> walker_view() {
  std::vector<uint8_t> v = {0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::vector<size_t> cels;
  const size_t loops_at = v.size();
  v.resize(v.size() + 4 * 9, 0);  // four loops of a count and four offsets
  for (int c = 0; c < 8; ++c) {
    cels.push_back(v.size());
    v.insert(v.end(), {12, 20, 0x80});  // mirrored, transparent colour 0
    for (int r = 0; r < 20; ++r) {     // a figure with a margin that moves with the cel
      const uint8_t lead = uint8_t((r + c) % 4), body = uint8_t(6 + (r * 3 + c) % 5);
      if (lead) v.push_back(lead);
      v.push_back(uint8_t(((1 + (r + c) % 15) << 4) | body));
      v.push_back(0);
    }
  }
  for (int l = 0; l < 4; ++l) {
    const size_t at = loops_at + size_t(l) * 9;
    v[5 + 2 * size_t(l)] = uint8_t(at);
    v[6 + 2 * size_t(l)] = uint8_t(at >> 8);
    v[at] = 4;
    for (int j = 0; j < 4; ++j) {
      const size_t rel = cels[size_t((l / 2) * 4 + j)] - at;
      v[at + 1 + 2 * size_t(j)] = uint8_t(rel);
      v[at + 2 + 2 * size_t(j)] = uint8_t(rel >> 8);
    }
  }
  return v;
}

// Bands of every priority in all colours, crossed by signal, water and conditional
// barrier lines that objects pass or walk around.
void busy_picture(Game& g) {
  for (size_t i = 0; i < g.pic.buf.size(); ++i) {
    const size_t x = i % 160, y = i / 160;
    uint8_t pri = g.screen.row_priority[y];
    if ((x / 20 + y / 24) % 3 == 0) pri = uint8_t(pri + 2 > 15 ? 15 : pri + 2);  // scenery
    if (y % 23 == 11 && x % 50 < 30) pri = uint8_t(1 + (y / 23) % 3);
    g.pic.buf[i] = uint8_t(pri << 4 | ((x * 7 + y * 3) & 0x0F));
  }
}

struct Scene {
  HeadlessPlatform platform;
  Game g{platform};
  Scene() {
    screen_init(g);
    busy_picture(g);
    g.screen.picture_shown = 1;
    picture_show(g);
    objs_init(g, 16);
    view_insert(g, 1, walker_view());
    for (uint8_t n = 0; n < 16; ++n) {
      AnimObj& o = g.view.objs[n];
      obj_animate(g, n);
      o.x = int16_t(8 + (n % 4) * 38);
      o.y = int16_t(50 + (n / 4) * 30);
      o.st = o.stc = o.ct = o.ctcopy = 1;
      o.step = uint8_t(1 + n % 3);
      o.mot = mot_wander;
      obj_set_view(g, o, 1);
      obj_draw(g, n);
    }
  }
};

void BM_objects_cycle(benchmark::State& state) {
  Scene scene;
  Game& g = scene.g;
  for (auto _ : state) {
    objs_motion(g);
    objs_update(g);
    benchmark::DoNotOptimize(g.pic.buf.data());
  }
  int moving = 0;  // objects whose last step changed their place: the scene is alive
  for (const AnimObj& o : g.view.objs) moving += !(o.flags & objf::didnt_move);
  state.counters["moving"] = moving;
  state.SetItemsProcessed(state.iterations());
  state.counters["cycles/s"] = benchmark::Counter(double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_objects_cycle);
}  // namespace
