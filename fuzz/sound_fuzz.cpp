// Fuzzing entry: arbitrary bytes played as a sound for a bounded number of ticks, through
// the tone-sample mixers and then through the four-voice synthesis.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/game.h"
#include "logic/reserved.h"
#include "platform/headless/headless_platform.h"
#include "sound/sound.h"

namespace {
constexpr int kTicks = 120;  // two seconds: divisor 1 steps the tone 2,237 times a sample

void play(const uint8_t* data, size_t size, SoundMode mode) {
  HeadlessPlatform platform;
  auto g = std::make_unique<Game>(platform);
  g->sound.mode = mode;
  tone_sample_make(g->sound.samples[0]);
  tone_sample_make(g->sound.samples[1]);
  g->state.flags[kFlagSound] = 1;
  // The sound's bytes lie in a buffer of exactly their size, so that a read past the end
  // is caught by the address sanitizer.
  std::unique_ptr<SoundEntry> e = sound_entry_make(1, std::vector<uint8_t>(data, data + size));
  g->sound.list = std::move(e);
  sound_play(*g, 1, 200);
  uint8_t stream[2048];  // not a whole number of ticks: the mix position wraps mid-buffer
  for (int n = 0; g->sound.sound_playing && n < kTicks * kMixBytes / int(sizeof stream); ++n)
    audio_callback(g.get(), stream, sizeof stream);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  play(data, size, SoundMode::sample);
  play(data, size, SoundMode::chip);
  return 0;
}
