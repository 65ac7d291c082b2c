// Shared helpers of the sound tests: a headless game with the tone loaded, sounds attached
// without a game directory, and measures of rendered audio.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/game.h"
#include "logic/reserved.h"
#include "platform/headless/headless_platform.h"
#include "sound/sound.h"
#include "writer/game_writer.h"

// A game whose sound state is ready to play (device "open" on the headless platform).
class SoundTest : public ::testing::Test {
 protected:
  explicit SoundTest(SoundMode mode = SoundMode::sample) {
    g.core.recovery_ready = true;
    g.sound.mode = mode;
    tone_sample_make(g.sound.samples[0]);
    tone_sample_make(g.sound.samples[1]);
    g.state.flags[kFlagSound] = 1;
  }
  void attach(uint16_t n, std::vector<uint8_t> data) {
    std::unique_ptr<SoundEntry> e = sound_entry_make(n, std::move(data));
    e->next = std::move(g.sound.list);
    g.sound.list = std::move(e);
  }
  // Plays sound n with end flag f and renders ticks until it ends (at most `limit`); the
  // audio of every tick, the first included.
  std::vector<int16_t> render(uint16_t n, uint8_t f, size_t limit = 100000) {
    sound_play(g, n, f);
    std::vector<int16_t> out;
    uint8_t tick[kMixBytes];
    for (size_t t = 0; g.sound.sound_playing && t < limit; ++t) {
      audio_callback(&g, tick, kMixBytes);
      for (int i = 0; i < kMixBytes; i += 2) out.push_back(int16_t(tick[i] | (tick[i + 1] << 8)));
    }
    return out;
  }
  bool flag(uint8_t f) const { return g.state.flags[f] != 0; }

  HeadlessPlatform platform;
  Game g{platform};
};

inline std::vector<uint8_t> one_channel(std::vector<NoteSpec> notes, size_t channel = 0) {
  std::array<std::vector<NoteSpec>, 4> c;
  c[channel] = std::move(notes);
  return sound_resource(c);
}

// Frequency from the sign changes of [from, to): half a period between two changes.
inline double crossing_hz(const std::vector<int16_t>& a, size_t from, size_t to) {
  long first = -1, last = -1, count = 0;
  for (size_t i = from + 1; i < to && i < a.size(); ++i) {
    if ((a[i - 1] < 0) != (a[i] < 0)) {
      if (first < 0) first = long(i);
      last = long(i);
      ++count;
    }
  }
  if (count < 3) return 0;
  return (count - 1) / 2.0 / (double(last - first) / kAudioRate);
}

inline double rms(const std::vector<int16_t>& a, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(a[i]) * a[i];
  return std::sqrt(sum / double(to - from));
}

// How much the distances between a sign change and the `step`-th after it vary (standard
// deviation over mean): near 0 for a steady wave, large for noise.
inline double crossing_spread(const std::vector<int16_t>& a, size_t from, size_t to, size_t step = 1) {
  std::vector<long> at;
  for (size_t i = from + 1; i < to; ++i)
    if ((a[i - 1] < 0) != (a[i] < 0)) at.push_back(long(i));
  std::vector<double> gaps;
  for (size_t k = step; k < at.size(); ++k) gaps.push_back(double(at[k] - at[k - step]));
  if (gaps.size() < 2) return 0;
  double mean = 0, var = 0;
  for (double x : gaps) mean += x;
  mean /= double(gaps.size());
  for (double x : gaps) var += (x - mean) * (x - mean);
  return std::sqrt(var / double(gaps.size())) / mean;
}
