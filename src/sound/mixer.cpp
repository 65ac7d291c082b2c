// The tone-sample mixers: each channel plays the recorded tone at the speed of its pitch.
#include "sound/sound.h"

namespace {
inline int16_t sample_get(const uint8_t* buffer, int i) {
  return int16_t(uint16_t(buffer[i] | (buffer[i + 1] << 8)));
}
inline void sample_put(uint8_t* buffer, int i, int16_t v) {
  buffer[i] = uint8_t(uint16_t(v));
  buffer[i + 1] = uint8_t(uint16_t(v) >> 8);
}

void channel_silence(SoundChannel& ch) {
  ch.acc = 0;
  ch.threshold = 1;
  ch.read = 0;
  ch.mix_divisor = 0;
}

// The shared body of both mixers; `add` sums into the buffer, wrapping at 16 bits.
template <bool add>
void mix(uint8_t* buffer, SoundChannel& ch, const ToneSample& s, int n) {
  n &= ~1;  // whole samples only
  if (ch.divisor == 0 || ch.atten >= 15 || s.data.empty() || s.steps[ch.divisor & 0x3FF] <= 0) {
    if (!add)
      for (int i = 0; i < n; ++i) buffer[i] = 0;
    channel_silence(ch);
    return;
  }
  if (ch.divisor != ch.mix_divisor) {
    ch.acc = 0;
    ch.threshold = s.steps[ch.divisor & 0x3FF];
    if (ch.mix_divisor == 0) ch.read = 0;
    ch.mix_divisor = ch.divisor;
  }
  const uint32_t size = uint32_t(s.data.size());
  if (ch.read >= size) ch.read = 0;
  // Each output sample moves the accumulator by kMixStep, and every whole threshold in it
  // is one step of the read position. The steps of one output sample are taken at once:
  // kMixStep is `whole` thresholds and `rest` over, so the steps are `whole` or one more,
  // and a high note costs what a low one does.
  const uint32_t t = uint32_t(ch.threshold);
  const uint32_t whole = uint32_t(kMixStep) / t, rest = uint32_t(kMixStep) % t;
  const uint32_t whole_in_tone = whole % size;
  uint32_t acc = uint32_t(ch.acc), read = ch.read;
  auto step = [&](uint32_t k) {  // k steps of the read position, k % size given
    read += k;
    if (read >= size) read -= size;
  };
  if (n > 0 && acc >= t) {  // steps left over from the last buffer
    step(acc / t % size);
    acc %= t;
  }
  for (int i = 0; i < n;) {  // here acc < t
    const int16_t v = s.data[read];
    sample_put(buffer, i, add ? int16_t(uint16_t(sample_get(buffer, i)) + uint16_t(v)) : v);
    i += 2;
    if (i >= n) {
      // The buffer ends: one step at most is taken now, the rest when the next begins.
      acc += uint32_t(kMixStep);
      if (acc >= t) {
        step(1);
        acc -= t;
      }
      break;
    }
    acc += rest;
    uint32_t k = whole_in_tone;
    if (acc >= t) {
      acc -= t;
      k = k + 1 == size ? 0 : k + 1;
    }
    step(k);
  }
  ch.acc = int32_t(acc);
  ch.read = read;
}
}  // namespace

void step_table_build(ToneSample& s, uint16_t base) {
  s.base = base;
  s.steps[0] = 0;  // never read: divisor 0 is silence
  for (int i = 1; i < 1024; ++i) s.steps[size_t(i)] = int32_t(double(i) * base / kMixStep * kMixStep + 0.5);
}

void mix_copy(uint8_t* buffer, SoundChannel& ch, const ToneSample& s, int n) {
  mix<false>(buffer, ch, s, n);
}

void mix_add(uint8_t* buffer, SoundChannel& ch, const ToneSample& s, int n) {
  mix<true>(buffer, ch, s, n);
}
