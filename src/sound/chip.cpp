// Four-voice synthesis: three square-wave tone voices and a noise voice, made directly.
#include <algorithm>
#include <cmath>

#include "sound/sound.h"

namespace {
constexpr int64_t kOne = 65536;              // one output sample in the voices' time units
constexpr double kToneClock = 111844.0;      // tone frequency = kToneClock / divisor
constexpr double kNoiseClock = 3579545.0;    // noise shift rates: / 512, / 1024, / 2048
constexpr double kFullLevel = 8000.0;        // four voices at full level stay below 32,767

// Half a period of the tone of divisor d, in 1/65536 output samples.
int64_t tone_half_period(uint16_t d) {
  return int64_t(double(kAudioRate) * kOne * d / (2.0 * kToneClock) + 0.5);
}

int64_t noise_period(int rate) {
  return int64_t(double(kAudioRate) * kOne * double(512 << rate) / kNoiseClock + 0.5);
}

void voice_silence(SoundChannel& ch) {
  ch.chip_key = 0;
  ch.chip_countdown = 0;
}

// Sets the voice's period; a voice that was silent, or noise with a new control, starts
// afresh, and a tone keeps its phase across a change of pitch.
bool voice_setup(SoundChannel& ch, bool noise, uint16_t key, int64_t period) {
  if (period <= 0) return false;
  if (ch.chip_key != key) {
    if (ch.chip_key == 0 || noise) {
      ch.chip_countdown = period;
      ch.chip_high = true;
      ch.lfsr = 0x4000;
    }
    ch.chip_key = key;
  }
  ch.chip_period = period;
  ch.chip_countdown = std::clamp<int64_t>(ch.chip_countdown, 1, period);
  return true;
}

// The voice's next state at an edge: a tone flips, noise shifts its register.
inline void voice_edge(SoundChannel& ch, bool noise, bool white) {
  if (!noise) {
    ch.chip_high = !ch.chip_high;
    return;
  }
  const uint16_t in = white ? ((ch.lfsr ^ (ch.lfsr >> 1)) & 1) : (ch.lfsr & 1);
  ch.lfsr = uint16_t((ch.lfsr >> 1) | (in << 14));
  ch.chip_high = ch.lfsr & 1;
}

// Adds the voice into `out`, each output sample the average of the wave over its length,
// so that high notes do not alias.
void voice_mix(int32_t* out, int samples, SoundChannel& ch, bool noise, bool white, int16_t level) {
  for (int i = 0; i < samples; ++i) {
    int64_t sum = 0, left = kOne;
    while (ch.chip_countdown <= left) {
      sum += (ch.chip_high ? level : -level) * ch.chip_countdown;
      left -= ch.chip_countdown;
      voice_edge(ch, noise, white);
      ch.chip_countdown = ch.chip_period;
    }
    sum += (ch.chip_high ? level : -level) * left;
    ch.chip_countdown -= left;
    out[i] += int32_t(sum / kOne);
  }
}
}  // namespace

int16_t chip_level(uint8_t atten) {
  static const std::array<int16_t, 16> levels = [] {
    std::array<int16_t, 16> t{};
    for (int a = 0; a < 15; ++a) t[size_t(a)] = int16_t(std::lround(kFullLevel * std::pow(10.0, -a / 10.0)));
    return t;  // t[15] = 0: silence
  }();
  return levels[atten & 0x0F];
}

void chip_mix(uint8_t* buffer, std::array<SoundChannel, 4>& channels, int n) {
  constexpr int kMaxSamples = kMixBytes / 2;
  const int samples = std::clamp(n / 2, 0, kMaxSamples);
  int32_t out[kMaxSamples] = {};
  for (int v = 0; v < 4; ++v) {
    SoundChannel& ch = channels[size_t(v)];
    const bool noise = v == 3;
    const int16_t level = chip_level(ch.atten);
    int64_t period = 0;
    uint16_t key = 0;
    if (!noise) {
      key = ch.divisor & 0x3FF;
      if (key != 0) period = tone_half_period(key);
    } else {
      const int rate = ch.divisor & 3;
      key = uint16_t((ch.divisor & 7) + 1);
      const uint16_t d2 = channels[2].divisor & 0x3FF;  // rate 3 follows tone channel 2
      period = rate < 3 ? noise_period(rate) : (d2 != 0 ? 2 * tone_half_period(d2) : 0);
    }
    if (level == 0 || !voice_setup(ch, noise, key, period)) {
      voice_silence(ch);
      continue;
    }
    voice_mix(out, samples, ch, noise, (ch.divisor & 4) != 0, level);
  }
  for (int i = 0; i < samples; ++i) {
    const int32_t v = std::clamp<int32_t>(out[i], -32768, 32767);
    buffer[2 * i] = uint8_t(uint16_t(v));
    buffer[2 * i + 1] = uint8_t(uint16_t(v) >> 8);
  }
}
