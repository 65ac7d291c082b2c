// Four-voice synthesis: pitch, attenuation in 2 dB steps, band-limited high notes, noise.
#include <gtest/gtest.h>

#include "sound/sound_support.h"

namespace {
class ChipTest : public SoundTest {
 protected:
  ChipTest() : SoundTest(SoundMode::chip) {}
  std::vector<int16_t> play(std::array<std::vector<NoteSpec>, 4> channels) {
    attach(1, sound_resource(channels));
    std::vector<int16_t> a = render(1, 40);
    sound_list_free(g);
    return a;
  }
};

TEST_F(ChipTest, ToneVoicesSoundAt111844OverTheDivisor) {
  for (uint16_t d : {1023, 254, 127, 20}) {
    for (size_t c = 0; c < 3; ++c) {
      std::array<std::vector<NoteSpec>, 4> ch;
      ch[c] = {{30, d, 0}};
      const std::vector<int16_t> a = play(ch);
      ASSERT_EQ(a.size(), 31u * 735) << d;
      EXPECT_NEAR(crossing_hz(a, 0, 30 * 735), 111844.0 / d, 111844.0 / d * 0.01) << d << " " << c;
      EXPECT_EQ(rms(a, 30 * 735, a.size()), 0.0);  // silence after the note
    }
  }
}

TEST_F(ChipTest, AttenuationIsTwoDecibelsAStep) {
  const double full = rms(play({{{{30, 254, 0}}, {}, {}, {}}}), 0, 30 * 735);
  EXPECT_GT(full, 7000.0);
  for (uint8_t a : {1, 4, 8, 14}) {
    const double level = rms(play({{{{30, 254, a}}, {}, {}, {}}}), 0, 30 * 735);
    EXPECT_NEAR(20 * std::log10(full / level), 2.0 * a, 0.2) << int(a);
  }
  EXPECT_EQ(rms(play({{{{30, 254, 15}}, {}, {}, {}}}), 0, 30 * 735), 0.0);
}

// Averaged over each output sample, a note far above half the output rate keeps little
// energy; a naive square wave would keep its whole level as aliased noise.
TEST_F(ChipTest, HighNotesAreBandLimited) {
  const double top = rms(play({{{{30, 1, 0}}, {}, {}, {}}}), 0, 30 * 735);
  EXPECT_LT(top, 1000.0);
}

TEST_F(ChipTest, TheNoiseChannelIsHeardAsNoise) {
  struct Case {
    uint16_t control;
    bool white;
  };
  const Case cases[] = {{4, true}, {5, true}, {6, true}, {0, false}};
  for (const Case& c : cases) {
    const std::vector<int16_t> a = play({{{}, {}, {}, {{60, c.control, 0}}}});
    ASSERT_EQ(a.size(), 61u * 735);
    EXPECT_GT(rms(a, 0, 60 * 735), 3000.0) << c.control;
    // Periodic noise is one pulse every 15 shifts: its rises come at a steady pace.
    const double spread = crossing_spread(a, 0, 60 * 735, 2);
    if (c.white) EXPECT_GT(spread, 0.5) << c.control;
    else EXPECT_LT(spread, 0.05) << c.control;
  }
  // Rate 3 follows tone channel 2: white noise that ends and sounds with it.
  const std::vector<int16_t> tied = play({{{}, {}, {{60, 100, 15}}, {{60, 7, 0}}}});
  EXPECT_GT(crossing_spread(tied, 0, 60 * 735, 2), 0.5);
}

TEST_F(ChipTest, FourVoicesAtFullLevelStayInRange) {
  const std::vector<int16_t> a = play({{{{30, 100, 0}}, {{30, 100, 0}}, {{30, 100, 0}}, {{30, 4, 0}}}});
  EXPECT_GE(*std::max_element(a.begin(), a.end()), 4 * 7990);
}
}  // namespace
