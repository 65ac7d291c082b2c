// The sequencer: when notes are read, when a sound ends and its flag is set, and how the
// commands, flag 9 and the error trap stop it.
#include <algorithm>

#include <gtest/gtest.h>

#include "bytecode/logic_builder.h"
#include "core/errors.h"
#include "logic/logic.h"
#include "resource/resource.h"
#include "sound/sound_support.h"
#include "support/test_game.h"

namespace {
// Steps the sequencer on its own, as the callback would, until the sound ends; returns the
// number of ticks, the one run by cmd.sound included.
size_t ticks_to_end(Game& g, size_t limit = 200000) {
  size_t t = 1;
  while (g.sound.sound_playing && t < limit) {
    sound_tick(g);
    ++t;
  }
  return t;
}

TEST_F(SoundTest, TheFlagIsSetInTheTickInWhichTheLastChannelEnds) {
  struct Case {
    const char* what;
    std::array<std::vector<NoteSpec>, 4> channels;
    size_t ticks;
  };
  const Case cases[] = {
      {"every channel begins with its end mark", {}, 1},
      {"two notes on channel 0", {{{{30, 254, 0}, {30, 127, 0}}, {}, {}, {}}}, 61},
      {"a note of one tick", {{{{1, 100, 0}}, {}, {}, {}}}, 2},
      {"a noise channel longer than the tones", {{{{5, 100, 0}}, {{3, 50, 0}}, {}, {{40, 4, 0}}}}, 41},
      {"the longest channel in the middle", {{{{2, 100, 0}}, {{7, 0, 15}, {3, 9, 0}}, {{1, 1, 0}}, {}}}, 11},
  };
  for (const Case& c : cases) {
    attach(1, sound_resource(c.channels));
    g.state.flags[50] = 1;
    sound_play(g, 1, 50);
    EXPECT_EQ(flag(50), c.ticks == 1) << c.what;
    size_t t = 1;
    while (!flag(50) && t < 1000) {
      sound_tick(g);
      ++t;
    }
    EXPECT_EQ(t, c.ticks) << c.what;
    EXPECT_FALSE(g.sound.sound_playing) << c.what;
    sound_list_free(g);
  }
}

TEST_F(SoundTest, ADurationOfZeroHoldsFor65536Ticks) {
  attach(2, one_channel({{0, 100, 0}}));
  sound_play(g, 2, 51);
  EXPECT_EQ(ticks_to_end(g), 65537u);
  EXPECT_TRUE(flag(51));
}

TEST_F(SoundTest, FlagNineClearEndsTheSoundAtTheNextTick) {
  attach(3, one_channel({{100, 200, 0}}));
  sound_play(g, 3, 52);
  sound_tick(g);
  EXPECT_TRUE(g.sound.sound_playing);
  g.state.flags[kFlagSound] = 0;
  sound_tick(g);
  EXPECT_FALSE(g.sound.sound_playing);
  EXPECT_TRUE(flag(52));
  // Nothing more is heard: the tick in which it ends is silent, with either mixer.
  for (SoundMode mode : {SoundMode::sample, SoundMode::chip}) {
    g.sound.mode = mode;
    g.state.flags[kFlagSound] = 1;
    sound_play(g, 3, 52);
    sound_tick(g);
    g.state.flags[kFlagSound] = 0;
    uint8_t stream[2048];
    audio_callback(&g, stream, sizeof stream);  // the tick that finds the flag clear, and on
    EXPECT_FALSE(g.sound.sound_playing);
    EXPECT_TRUE(std::all_of(std::begin(stream) + kMixBytes, std::end(stream),
                            [](uint8_t b) { return b == 0; }))
        << int(mode);
  }
  g.sound.mode = SoundMode::sample;
  // Cleared when it starts: it ends inside cmd.sound.
  g.state.flags[52] = 0;
  sound_play(g, 3, 52);
  EXPECT_FALSE(g.sound.sound_playing);
  EXPECT_TRUE(flag(52));
}

TEST_F(SoundTest, StopSetsTheFlagOnlyOfASoundThatPlays) {
  attach(4, one_channel({{100, 200, 0}}));
  g.state.flags[0] = 0;
  cmd_stop_sound(g, 0, ArgMask{});  // nothing plays: flag 0, the end flag of no sound, stays clear
  EXPECT_FALSE(flag(0));
  sound_play(g, 4, 60);
  g.state.flags[61] = 1;
  sound_play(g, 4, 61);  // the first sound's flag is set, the new one's reset
  EXPECT_TRUE(flag(60));
  EXPECT_FALSE(flag(61));
  EXPECT_TRUE(g.sound.sound_playing);
  EXPECT_EQ(cmd_stop_sound(g, 9, ArgMask{}), 9);
  EXPECT_TRUE(flag(61));
  EXPECT_FALSE(g.sound.sound_playing);
}

TEST_F(SoundTest, ASoundNotLoadedIsAGameError) {
  g.state.flags[70] = 1;
  try {
    sound_play(g, 7, 70);
    FAIL() << "no error";
  } catch (const GameErrorUnwind& e) {
    EXPECT_EQ(e.code, uint8_t(ErrorCode::sound_not_loaded));
    EXPECT_EQ(e.value, 7);
  }
  EXPECT_FALSE(flag(70));  // reset before the lookup
}

TEST_F(SoundTest, TheErrorTrapStopsThePlayingSoundAndDiscardsTheList) {
  attach(5, one_channel({{100, 200, 0}}));
  sound_play(g, 5, 80);
  EXPECT_THROW(game_error(g, ErrorCode::message_missing, 1), GameErrorUnwind);
  EXPECT_TRUE(flag(80));
  EXPECT_FALSE(g.sound.sound_playing);
  EXPECT_EQ(sound_find(g, 5), nullptr);
}

TEST_F(SoundTest, DataCutShortEndsItsChannelsThere) {
  const std::vector<std::vector<uint8_t>> cases = {
      {},                                        // no header at all
      {0x08, 0x00, 0xFF},                        // half a header
      {0x40, 0x00, 0x00, 0x10, 0x08, 0x00, 0x08, 0x00},  // offsets past the end
      {0x08, 0x00, 0x08, 0x00, 0x08, 0x00, 0x08, 0x00, 0x05, 0x00, 0x01},  // a note cut short
  };
  for (const auto& data : cases) {
    attach(6, data);
    sound_play(g, 6, 90);
    EXPECT_FALSE(g.sound.sound_playing) << data.size();
    EXPECT_TRUE(flag(90)) << data.size();
    sound_list_free(g);
  }
}

TEST_F(SoundTest, TheListIsFreedWhileTheSoundPlaysOnFromItsOwnCopy) {
  attach(8, one_channel({{3, 200, 0}, {3, 100, 0}}));
  sound_play(g, 8, 91);
  sound_list_free(g);
  EXPECT_EQ(ticks_to_end(g), 7u);
  EXPECT_TRUE(flag(91));
}

// cmd.load.sound reads the sound through the game's directory; a second load changes nothing.
TEST(SoundLoad, LoadsOnceRecordsTheEventAndPlays) {
  TempDir dir;
  GameSpec spec = minimal_game(LogicBuilder().ret().code());
  spec_put(spec, ResType::sound, 4, one_channel({{2, 100, 0}}));
  HeadlessPlatform platform;
  Settings s;
  s.game_dir = make_game(dir, spec);
  Game g{platform, s};
  dirs_load(g);
  script_reset(g);
  g.logic.script.recording = true;
  LogicBuilder b;
  b.cmd("cmd.load.sound", {4}).cmd("cmd.load.sound", {4}).cmd("cmd.sound", {4, 33}).ret();
  logic_attach(g, 0, b.resource(g.settings.key));
  g.state.flags[kFlagSound] = 1;
  g.state.flags[33] = 1;
  logic_call(g, 0);
  EXPECT_EQ(loaded_sound_numbers(g), std::vector<int>({4}));
  ASSERT_EQ(g.logic.script.count, 1u);  // one load event: sound 4
  EXPECT_EQ(g.logic.script.buffer[0], 3);
  EXPECT_EQ(g.logic.script.buffer[1], 4);
  EXPECT_TRUE(g.sound.sound_playing);
  EXPECT_FALSE(g.state.flags[33]);
}
}  // namespace
