// Headless virtual time: the clock, the time of day, the ticker and the pumped audio.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "support/temp_dir.h"

namespace {

// Each test moves a HeadlessPlatform's virtual clock with delay() and checks what that passage of
// time set off. The ticker and the audio device call back through a void* that points to a log
// struct, so what they did can be compared after the sleep. log_pass notes ticks() at each pass,
// and its result tells the ticker whether to go on. audio_fill notes each buffer length and writes
// a rising sample count, which lets the WAV test find a given sample by its value.
struct TickerLog {
  explicit TickerLog(HeadlessPlatform* platform) : p(platform) {}
  HeadlessPlatform* p;
  std::vector<uint32_t> at;  // ticks() seen by each pass
  size_t stop_after = SIZE_MAX;
};

bool log_pass(void* user) {
  auto* log = static_cast<TickerLog*>(user);
  log->at.push_back(log->p->ticks());
  // The size already counts this pass, so stop_after = 3 returns true, true, false and the third
  // pass is the last.
  return log->at.size() < log->stop_after;
}

TEST(HeadlessClock, SleepAdvancesVirtualTimeAtOnce) {
  HeadlessPlatform p;
  EXPECT_EQ(p.ticks(), 0u);
  p.delay(250);
  p.delay(0);
  p.delay(3600 * 1000);
  EXPECT_EQ(p.ticks(), 3600250u);
}

TEST(HeadlessClock, TimeOfDayStartsAtAFixedMomentAndFollowsTheClock) {
  HeadlessPlatform p;
  int64_t s = 0;
  // Starts at -1 so that the 0 expected below can only come from the call.
  int ms = -1;
  p.time_of_day(s, ms);
  EXPECT_EQ(s, 1767225600);  // 2026-01-01 00:00:00 UTC
  EXPECT_EQ(ms, 0);
  p.delay(61234);
  p.time_of_day(s, ms);
  EXPECT_EQ(s, 1767225600 + 61);
  EXPECT_EQ(ms, 234);
}

TEST(HeadlessTicker, RunsOncePerPeriodCrossedAtThatVirtualMoment) {
  HeadlessPlatform p;
  TickerLog log(&p);
  p.delay(15);
  // Periods count from the tick of this call, not from multiples of 40: started at 15, the first
  // pass is due at 55.
  ASSERT_TRUE(p.ticker_start(log_pass, &log, 40));
  p.delay(30);   // 45: no boundary yet
  EXPECT_TRUE(log.at.empty());
  p.delay(100);  // 145: boundaries 55, 95, 135
  EXPECT_EQ(log.at, (std::vector<uint32_t>{55, 95, 135}));
  EXPECT_EQ(p.ticks(), 145u);
}

TEST(HeadlessTicker, SixtyOneSecondsGiveExactly1525PassesHoweverTheSleepsAreCut) {
  for (uint32_t step : {1u, 7u, 50u, 61000u}) {
    HeadlessPlatform p;
    TickerLog log(&p);
    ASSERT_TRUE(p.ticker_start(log_pass, &log, 40));
    // A step of 7 does not divide 61000: 8715 sleeps end at 61005, still short of the next
    // boundary at 61040, so the count stays 61000 / 40 = 1525.
    for (uint32_t t = 0; t < 61000; t += step) p.delay(step);
    EXPECT_EQ(log.at.size(), 1525u) << "sleeps of " << step << " ms";
    EXPECT_EQ(log.at.back(), 61000u);
  }
}

TEST(HeadlessTicker, EndsWhenThePassSaysSoOrAfterTickerWait) {
  HeadlessPlatform p;
  TickerLog ended(&p);
  ended.stop_after = 3;
  ASSERT_TRUE(p.ticker_start(log_pass, &ended, 10));
  p.delay(1000);
  EXPECT_EQ(ended.at.size(), 3u);

  // The first ticker ended itself by returning false, and a new one can then be started on the
  // same platform.
  TickerLog waited(&p);
  ASSERT_TRUE(p.ticker_start(log_pass, &waited, 10));
  p.delay(20);
  p.ticker_wait();
  p.delay(1000);
  EXPECT_EQ(waited.at.size(), 2u);
}

struct AudioLog {
  std::vector<int> lengths;
  int16_t next = 0;
};

void audio_fill(void* user, uint8_t* stream, int len) {
  auto* log = static_cast<AudioLog*>(user);
  log->lengths.push_back(len);
  // Samples are 16 bits, low byte first. The counter runs on across callbacks, so sample n holds
  // the value n.
  for (int i = 0; i + 1 < len; i += 2, ++log->next) {
    stream[i] = uint8_t(log->next);
    stream[i + 1] = uint8_t(uint16_t(log->next) >> 8);
  }
}

TEST(HeadlessAudio, CallbackGetsBuffersOfTheOpenedSizeAsTimePasses) {
  HeadlessPlatform p;
  AudioLog log;
  std::string error;
  ASSERT_TRUE(p.audio_open(44100, 1024, audio_fill, &log, error));
  p.delay(1000);
  EXPECT_TRUE(log.lengths.empty());  // a device opens paused
  // The count advances while paused, in whole buffers only: 44100 / 1024 gives 43, or 44,032
  // samples.
  EXPECT_EQ(p.audio_samples(), 44100u / 1024 * 1024);
  p.audio_pause(false);
  p.delay(1000);  // 88,200 samples due in all: 86 whole buffers, 43 of them unpaused
  EXPECT_EQ(p.audio_samples(), 86u * 1024);
  EXPECT_EQ(log.lengths, std::vector<int>(43, 2048));
  p.audio_lock();
  p.delay(500);
  EXPECT_EQ(log.lengths.size(), 43u);  // no callback while the device is locked
  p.audio_unlock();
  // Adds no time, yet the buffers held back by the lock are delivered by its end: 110,250 samples
  // due make 107 whole buffers.
  p.delay(0);
  EXPECT_EQ(p.audio_samples(), 110250u / 1024 * 1024);  // caught up
  p.audio_close();
  p.delay(1000);
  EXPECT_EQ(p.audio_samples(), 110250u / 1024 * 1024);
}

uint32_t u32_at(const std::vector<uint8_t>& b, size_t at) {
  // Reads little-endian. The bytes are widened before shifting, and at + 3 must lie inside the
  // vector, as nothing checks it here.
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}

TEST(HeadlessAudio, WavFileHoldsSilenceWhilePausedThenTheCallbacksSamples) {
  TempDir dir;
  // Declared outside the block so that it outlives the platform that holds a pointer to it.
  AudioLog log;
  {
    HeadlessPlatform p;
    std::string error;
    ASSERT_TRUE(p.set_wav_path(dir.file("out.wav"), error)) << error;
    ASSERT_TRUE(p.audio_open(22050, 512, audio_fill, &log, error));
    p.delay(50);  // 1102 samples due: two buffers of silence
    p.audio_pause(false);
    p.delay(50);  // 2205 due: two more, from the callback
  }  // the destructor completes the file
  std::vector<uint8_t> wav = dir.read("out.wav");
  ASSERT_EQ(wav.size(), 44u + 4 * 1024);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  // The RIFF size leaves out the first 8 bytes of the file: 44 + 4096 - 8.
  EXPECT_EQ(u32_at(wav, 4), 36u + 4096);
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(u32_at(wav, 24), 22050u);
  // Bytes per second: 22050 mono samples of 2 bytes.
  EXPECT_EQ(u32_at(wav, 28), 44100u);
  EXPECT_EQ(wav[22], 1);  // mono
  EXPECT_EQ(wav[34], 16);
  EXPECT_EQ(u32_at(wav, 40), 4096u);
  for (size_t i = 44; i < 44 + 2048; ++i) ASSERT_EQ(wav[i], 0) << i;
  EXPECT_EQ(wav[44 + 2048 + 2], 1);      // the callback's second sample, 1
  EXPECT_EQ(wav[44 + 2048 + 2 * 300], 44);  // sample 300 = 0x012C
  EXPECT_EQ(wav[44 + 2048 + 2 * 300 + 1], 1);
}

TEST(HeadlessAudio, WavPathThatCannotBeWrittenIsRefused) {
  HeadlessPlatform p;
  std::string error;
  EXPECT_FALSE(p.set_wav_path("/nonexistent-dir/out.wav", error));
  EXPECT_NE(error.find("/nonexistent-dir/out.wav"), std::string::npos);
}

}  // namespace
