// The tone-sample mixers and the callback: pitch, restarts, sums that wrap, and one
// sequencer step per 1470 bytes handed out.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "sound/sound_support.h"

namespace {
int16_t at(const uint8_t* b, int i) { return int16_t(b[2 * i] | (b[2 * i + 1] << 8)); }

TEST(StepTable, IsTheDivisorTimesTheBase) {
  ToneSample s;
  tone_sample_make(s);
  for (int i : {1, 2, 100, 254, 1023}) EXPECT_EQ(s.steps[size_t(i)], i * 50) << i;
}

// Every output sample adds 111,844 to the accumulator and every step of the read position
// takes the threshold off it: about 2.19 steps a sample at divisor 1023, 22.4 at 100.
TEST(MixCopy, AdvancesByTheStepOverTheDivisor) {
  ToneSample s;
  tone_sample_make(s);
  for (uint16_t d : {1023, 254, 100}) {
    SoundChannel ch;
    ch.divisor = d;
    ch.atten = 0;
    uint8_t buf[kMixBytes];
    for (int64_t t = 1; t <= 3; ++t) {
      mix_copy(buf, ch, s, kMixBytes);
      const int64_t added = t * 735 * int64_t(kMixStep), taken = added - ch.acc;
      ASSERT_EQ(taken % (50 * d), 0) << d;
      EXPECT_EQ(uint32_t((taken / (50 * d)) % int64_t(s.data.size())), ch.read) << d;
      EXPECT_LT(ch.acc, 50 * d + kMixStep) << d;  // never more than one sample behind
    }
  }
}

TEST(MixCopy, SoundsAt111844OverTheDivisorHz) {
  ToneSample s;
  tone_sample_make(s);
  for (uint16_t d : {1023, 508, 254, 127, 60}) {
    SoundChannel ch;
    ch.divisor = d;
    ch.atten = 14;  // every attenuation but 15 plays at the recorded level
    std::vector<int16_t> out;
    uint8_t buf[kMixBytes];
    for (int t = 0; t < 60; ++t) {
      mix_copy(buf, ch, s, kMixBytes);
      for (int i = 0; i < kMixBytes / 2; ++i) out.push_back(at(buf, i));
    }
    EXPECT_NEAR(crossing_hz(out, 0, out.size()), 111844.0 / d, 111844.0 / d * 0.01) << d;
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 10000) << d;
  }
}

TEST(MixCopy, SilenceZeroesAndARestRestartsTheTone) {
  ToneSample s;
  tone_sample_make(s);
  SoundChannel ch;
  ch.divisor = 300;
  ch.atten = 0;
  uint8_t first[kMixBytes], rest[kMixBytes], again[kMixBytes];
  mix_copy(first, ch, s, kMixBytes);
  ch.atten = 15;
  std::fill(std::begin(rest), std::end(rest), uint8_t(0x55));
  mix_copy(rest, ch, s, kMixBytes);
  EXPECT_TRUE(std::all_of(std::begin(rest), std::end(rest), [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(ch.mix_divisor, 0);
  ch.atten = 0;
  mix_copy(again, ch, s, kMixBytes);
  EXPECT_TRUE(std::equal(std::begin(first), std::end(first), std::begin(again)));
}

TEST(MixAdd, AddsToWhatIsThereAndWrapsWithoutClipping) {
  ToneSample loud;
  loud.data.assign(882, 20000);
  step_table_build(loud, 50);
  SoundChannel c0, c1, c2;
  c0.divisor = 0;  // silent: zeros
  c1.divisor = c2.divisor = 200;
  c1.atten = c2.atten = 0;
  uint8_t buf[kMixBytes];
  mix_copy(buf, c0, loud, kMixBytes);
  mix_add(buf, c1, loud, kMixBytes);
  EXPECT_EQ(at(buf, 10), 20000);
  mix_add(buf, c2, loud, kMixBytes);
  EXPECT_EQ(at(buf, 10), int16_t(40000 - 65536));
  SoundChannel silent;
  mix_add(buf, silent, loud, kMixBytes);  // a silent channel leaves the buffer alone
  EXPECT_EQ(at(buf, 10), int16_t(40000 - 65536));
}

// 2048 bytes a call: one tick and 578 bytes of the next, one step per 1470 bytes.
TEST_F(SoundTest, TheCallbackStepsOncePer1470Bytes) {
  attach(1, one_channel({{1, 100, 0}, {1, 200, 0}, {1, 300, 0}, {100, 400, 0}}));
  sound_play(g, 1, 40);
  uint8_t stream[2048];
  audio_callback(&g, stream, sizeof stream);
  EXPECT_EQ(g.sound.mix_pos, 578);
  EXPECT_EQ(g.sound.channels[0].divisor, 200);  // the second tick has been read
  audio_callback(&g, stream, sizeof stream);
  audio_callback(&g, stream, sizeof stream);  // 6144 bytes: four whole ticks and a fifth begun
  EXPECT_EQ(g.sound.channels[0].divisor, 400);
  EXPECT_EQ(g.sound.channels[0].count, 99);
  EXPECT_EQ(g.sound.mix_pos, 6144 - 4 * 1470);
}
}  // namespace

namespace {
// The mixers' stepping as one loop pass per step of the read position: what the mixers
// must keep doing, however they take the steps.
void reference_mix(uint8_t* buffer, SoundChannel& ch, const ToneSample& s, int n, bool add) {
  n &= ~1;
  if (ch.divisor != ch.mix_divisor) {
    ch.acc = 0;
    ch.threshold = s.steps[ch.divisor & 0x3FF];
    if (ch.mix_divisor == 0) ch.read = 0;
    ch.mix_divisor = ch.divisor;
  }
  const uint32_t size = uint32_t(s.data.size());
  if (ch.read >= size) ch.read = 0;
  int i = 0;
  while (i < n) {
    if (ch.acc < ch.threshold) {
      const int16_t v = s.data[ch.read];
      do {
        const int16_t was = int16_t(buffer[i] | (buffer[i + 1] << 8));
        const uint16_t out = add ? uint16_t(uint16_t(was) + uint16_t(v)) : uint16_t(v);
        buffer[i] = uint8_t(out);
        buffer[i + 1] = uint8_t(out >> 8);
        i += 2;
        ch.acc += kMixStep;
      } while (ch.acc < ch.threshold && i < n);
      if (ch.acc < ch.threshold) break;
    }
    if (++ch.read >= size) ch.read = 0;
    ch.acc -= ch.threshold;
  }
}
}  // namespace

// Random notes from the highest to the lowest, in buffers of every length, changed between
// buffers (where steps left over from a buffer are dropped): the same bytes and the same
// read position as stepping one input sample at a time.
TEST(MixCopy, TakesTheStepsOfEachOutputSampleAtOnce) {
  ToneSample s;
  tone_sample_make(s);
  std::mt19937 rng(3);
  for (bool add : {false, true}) {
    SoundChannel ch, ref;
    ch.atten = ref.atten = 0;
    ch.divisor = ref.divisor = 100;
    for (int round = 0; round < 3000; ++round) {
      if (rng() % 3 == 0) {
        const uint16_t d = uint16_t(rng() % 4 == 0 ? 1 + rng() % 8 : 1 + rng() % 1023);
        ch.divisor = ref.divisor = d;
      }
      const int n = rng() % 5 == 0 ? int(rng() % 8) : int(rng() % kMixBytes);
      std::vector<uint8_t> out(size_t(n) + 1), want(out.size());
      for (size_t k = 0; k < out.size(); ++k) out[k] = want[k] = uint8_t(rng());
      if (add) {
        mix_add(out.data(), ch, s, n);
      } else {
        mix_copy(out.data(), ch, s, n);
      }
      reference_mix(want.data(), ref, s, n, add);
      ASSERT_EQ(out, want) << "round " << round << " divisor " << ch.divisor << " n " << n;
      ASSERT_EQ(ch.read, ref.read) << "round " << round;
      ASSERT_EQ(ch.acc, ref.acc) << "round " << round;
    }
  }
}
