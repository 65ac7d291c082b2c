// The sound on the SDL backend's own audio thread (the dummy driver, and the silent device
// that stands in when no driver can be opened): sounds start, end by themselves when their
// time is up and are stopped while the callback runs, without the two threads overlapping.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_platform.h"
#include "run/run.h"
#include "sound/sound_support.h"

namespace {
// Reads a flag as the main thread must while the device runs: under the audio lock.
bool flag_locked(Game& g, uint8_t f) {
  g.platform->audio_lock();
  const bool set = g.state.flags[f] != 0;
  g.platform->audio_unlock();
  return set;
}

TEST(SdlAudio, SoundsStartEndOnTimeAndStopWhileTheCallbackRuns) {
  const struct {
    const char* driver;
    bool silent;
    uint32_t ahead_ms;  // how early the device asks for audio: SDL's dummy two buffers at once
  } cases[] = {{"dummy", false, 3 * 24}, {"doesnotexist", true, 24}};
  for (const auto& c : cases) {
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    SdlPlatform platform;
    Game g{platform};
    testing::internal::CaptureStderr();
    audio_open(g);  // the tone beside the test program
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(g.sound.audio_open) << c.driver;
    EXPECT_EQ(g.sound.silent, c.silent) << c.driver;
    if (c.silent)
      EXPECT_EQ(said, "tarnwick: no sound device (No available audio device); playing without sound\n");
    else
      EXPECT_EQ(said, "") << c.driver;
    g.state.flags[kFlagSound] = 1;
    g.sound.list = sound_entry_make(1, one_channel({{6, 254, 0}, {24, 127, 0}}));
    g.sound.list->next = sound_entry_make(2, one_channel({{600, 200, 0}}));

    const uint32_t start = SDL_GetTicks();
    sound_play(g, 1, 50);  // 30 ticks: 0.5 s of audio
    while (!flag_locked(g, 50) && SDL_GetTicks() - start < 5000) platform.delay(5);
    const uint32_t took = SDL_GetTicks() - start;
    EXPECT_TRUE(flag_locked(g, 50)) << c.driver << ": the sound did not end by itself";
    // Ended neither before its time (less what the device asks for ahead) nor long after
    // it; a slow machine only makes it later.
    EXPECT_GE(took, 500u - c.ahead_ms) << c.driver;
    EXPECT_LT(took, 3000u) << c.driver;
    for (int i = 0; i < 20; ++i) {  // start and stop over and over while the callback runs
      sound_play(g, 2, uint8_t(60 + i % 2));
      platform.delay(3);
      cmd_stop_sound(g, 0, ArgMask{});
      EXPECT_TRUE(flag_locked(g, uint8_t(60 + i % 2)));
    }
    testing::internal::CaptureStdout();
    audio_close(g);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Waiting for sound thread to die...done.\n");
  }
}

// An exit that is not planned (no memory left, a fault of the program) ends through
// game_shutdown without audio_close: the device is closed there all the same, so that the
// audio thread never runs on into a game that is being taken apart.
TEST(SdlAudio, TheShutdownOfAnyExitStopsTheAudioThread) {
  for (const char* driver : {"dummy", "doesnotexist"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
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
}
}  // namespace
