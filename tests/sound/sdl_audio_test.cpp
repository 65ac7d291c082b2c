// The sound on the SDL backend's own audio thread (the dummy driver): sounds start, end by
// themselves and are stopped while the callback runs, without the two threads overlapping.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/clock.h"
#include "platform/sdl/sdl_platform.h"
#include "sound/sound_support.h"

namespace {
// Reads a flag as the main thread must while the device runs: under the audio lock.
bool flag_locked(Game& g, uint8_t f) {
  g.platform->audio_lock();
  const bool set = g.state.flags[f] != 0;
  g.platform->audio_unlock();
  return set;
}

TEST(SdlAudio, SoundsStartEndAndStopWhileTheCallbackRuns) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlPlatform platform;
  Game g{platform};
  audio_open(g);  // the tone beside the test program
  ASSERT_TRUE(g.sound.audio_open);
  g.state.flags[kFlagSound] = 1;
  g.sound.list = sound_entry_make(1, one_channel({{6, 254, 0}, {6, 127, 0}}));
  g.sound.list->next = sound_entry_make(2, one_channel({{600, 200, 0}}));

  sound_play(g, 1, 50);  // 12 ticks: 0.2 s of audio
  uint32_t waited = 0;
  while (!flag_locked(g, 50) && waited < 5000) {
    platform.delay(10);
    waited += 10;
  }
  EXPECT_TRUE(flag_locked(g, 50)) << "the sound did not end by itself";
  for (int i = 0; i < 20; ++i) {  // start and stop over and over while the callback runs
    sound_play(g, 2, uint8_t(60 + i % 2));
    platform.delay(3);
    cmd_stop_sound(g, 0);
    EXPECT_TRUE(flag_locked(g, uint8_t(60 + i % 2)));
  }
  testing::internal::CaptureStdout();
  audio_close(g);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Waiting for sound thread to die...done.\n");
}
// An exit that is not planned (no memory left, a fault of the program) ends through
// game_shutdown without audio_close: the device is closed there all the same, so that the
// audio thread never runs on into a game that is being taken apart.
TEST(SdlAudio, TheShutdownOfAnyExitStopsTheAudioThread) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlPlatform platform;
  Game g{platform};
  audio_open(g);
  ASSERT_TRUE(g.sound.audio_open);
  g.state.flags[kFlagSound] = 1;
  g.sound.list = sound_entry_make(1, one_channel({{6000, 200, 0}}));
  sound_play(g, 1, 50);
  auto ticks_left = [&g] {
    g.platform->audio_lock();
    const uint16_t left = g.sound.channels[0].count;
    g.platform->audio_unlock();
    return left;
  };
  const uint16_t before = ticks_left();
  for (int waited = 0; ticks_left() == before && waited < 5000; waited += 10) platform.delay(10);
  ASSERT_NE(ticks_left(), before) << "the callback never ran";
  game_shutdown(g);
  EXPECT_FALSE(g.sound.audio_open);
  const uint16_t after = g.sound.channels[0].count;
  platform.delay(200);  // 12 ticks of audio, had the device gone on
  EXPECT_EQ(g.sound.channels[0].count, after);
  EXPECT_FALSE(g.state.flags[50]);  // the flags stay as the game left them
  testing::internal::CaptureStdout();
  audio_close(g);  // the planned close after it finds nothing left to do but its words
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Waiting for sound thread to die...done.\n");
}
}  // namespace
