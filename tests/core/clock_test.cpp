// The game clock follows the platform's clock: seconds, minutes, hours, days, and pauses.
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"

namespace {
// Drives the game clock by sleeping on the headless platform and reads the result from variables
// 11 to 14, which hold seconds, minutes, hours and days. Each test runs between clock_start and
// clock_halt, so the clock is already going when its body begins, and clock_halt also follows the
// test that has called clock_stop itself.
struct ClockTest : ::testing::Test {
  HeadlessPlatform platform;
  Game g{platform};
  void SetUp() override { clock_start(g); }
  void TearDown() override { clock_halt(g); }
  std::array<int, 4> clock() const {
    return {g.state.vars[11], g.state.vars[12], g.state.vars[13], g.state.vars[14]};
  }
};

TEST_F(ClockTest, CountsSecondsMinutesHoursAndDays) {
  platform.delay(61'000);
  EXPECT_EQ(clock(), (std::array<int, 4>{1, 1, 0, 0}));
  // Together with the first sleep this makes exactly 86,400,000 ms, one day, so the three smaller
  // units return to 0.
  platform.delay(24 * 3600'000 - 61'000);
  EXPECT_EQ(clock(), (std::array<int, 4>{0, 0, 0, 1}));
}

TEST_F(ClockTest, SecondsCarryTheirRemainder) {
  for (int i = 0; i < 10; ++i) platform.delay(150);  // 1.5 s in small sleeps
  EXPECT_EQ(g.state.vars[11], 1);
  platform.delay(500);
  EXPECT_EQ(g.state.vars[11], 2);
}

TEST_F(ClockTest, DaysWrapPast255) {
  g.state.vars[14] = 255;
  g.state.vars[13] = 23;
  g.state.vars[12] = 59;
  g.state.vars[11] = 59;
  platform.delay(1000);
  EXPECT_EQ(clock(), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(ClockTest, PausedTimeIsNotCountedNorCaughtUp) {
  platform.delay(2000);
  g.core.clock_state = 1;
  platform.delay(30'000);
  // The 30 s pause would give 32 here if counted.
  EXPECT_EQ(g.state.vars[11], 2);
  g.core.clock_state = 0;
  platform.delay(1000);
  EXPECT_EQ(g.state.vars[11], 3);
}

TEST_F(ClockTest, StopPrintsItsTextsAndEndsTheTicker) {
  testing::internal::CaptureStdout();
  clock_stop(g);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Waiting for clock thread to die...done.\n");
  platform.delay(5000);
  EXPECT_EQ(g.state.vars[11], 0);
}
}  // namespace
