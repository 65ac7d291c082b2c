// The sound on the SDL backend's own audio thread (the dummy driver): sounds start, end by
// themselves and are stopped while the callback runs, without the two threads overlapping.
#include <gtest/gtest.h>

#include <cstdlib>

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
}  // namespace
