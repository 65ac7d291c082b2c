// Benchmarks of one sequencer tick with its mixing, three tone voices sounding, in each mode.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/game.h"
#include "logic/reserved.h"
#include "platform/headless/headless_platform.h"
#include "sound/sound.h"
#include "writer/game_writer.h"

namespace {
// Three tone channels of long notes (a chord, high to low) and a silent noise channel; the
// notes never end within the run, so every tick mixes all three voices.
// With `highest`, all three sound divisor 1, the note that steps the tone furthest (2,237
// input samples an output sample): the worst a game's notes can ask of the mixers.
void BM_sound_tick(benchmark::State& state, SoundMode mode, bool highest = false) {
  HeadlessPlatform platform;
  auto g = std::make_unique<Game>(platform);
  g->sound.mode = mode;
  tone_sample_make(g->sound.samples[0]);
  tone_sample_make(g->sound.samples[1]);
  g->state.flags[kFlagSound] = 1;
  const uint16_t d0 = highest ? 1 : 127, d1 = highest ? 1 : 254, d2 = highest ? 1 : 508;
  g->sound.list = sound_entry_make(
      1, sound_resource({{{{0, d0, 0}}, {{0, d1, 2}}, {{0, d2, 4}}, {{0, 4, 15}}}}));
  sound_play(*g, 1, 200);
  for (auto _ : state) {
    if (!g->sound.sound_playing) {  // the notes hold 65,536 ticks: start again after them
      state.PauseTiming();
      sound_play(*g, 1, 200);
      state.ResumeTiming();
    }
    sound_tick(*g);
    benchmark::DoNotOptimize(g->sound.mix.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * kMixBytes);
}
BENCHMARK_CAPTURE(BM_sound_tick, sample, SoundMode::sample);
BENCHMARK_CAPTURE(BM_sound_tick, chip, SoundMode::chip);
BENCHMARK_CAPTURE(BM_sound_tick, sample_highest, SoundMode::sample, true);
BENCHMARK_CAPTURE(BM_sound_tick, chip_highest, SoundMode::chip, true);
}  // namespace
