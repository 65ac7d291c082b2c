// Cycle timing: variable 10 sets the cycle length; work that takes longer is not padded, and
// a delay of 0 is the fastest speed, 25 ms, not a cycle without any sleep.
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "run/run.h"
#include "support/test_game.h"

namespace {
TEST(CycleWait, SleepsOutTheCycleDelay) {
  HeadlessPlatform platform;
  Game g{platform};
  struct Case {
    int delay_units, work_ms, expected_ms;
  };
  for (Case c : {Case{2, 0, 100}, Case{2, 30, 100}, Case{2, 150, 150}, Case{0, 0, 25},
                 Case{0, 10, 25}, Case{0, 40, 40}, Case{1, 49, 50}}) {
    g.state.vars[10] = uint8_t(c.delay_units);
    cycle_mark(g);
    uint32_t start = platform.ticks();
    platform.delay(uint32_t(c.work_ms));
    cycle_wait(g);
    EXPECT_EQ(platform.ticks() - start, uint32_t(c.expected_ms))
        << "var10=" << c.delay_units << " work=" << c.work_ms;
  }
}

// A game that never sets variable 10 runs 40 cycles a second, in virtual time as in a window.
TEST(CycleWait, GameThatNeverSetsTheDelayRuns25MsCycles) {
  HeadlessPlatform platform;
  TempDir dir;
  Settings s;
  s.game_dir = make_game(dir, minimal_game({0x00}));
  s.cycle_limit = 40;
  Game g{platform, s};
  testing::internal::CaptureStdout();
  EXPECT_EQ(program_run(g), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(g.state.vars[10], 0);
  EXPECT_EQ(platform.ticks(), 40u * 25u);
}

TEST(CycleWait, TickCountIsFiftyMillisecondUnits) {
  HeadlessPlatform platform;
  Game g{platform};
  platform.delay(1234);
  EXPECT_EQ(tick_count(g), 24u);
}
}  // namespace
