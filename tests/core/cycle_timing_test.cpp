// Cycle timing: variable 10 sets the cycle length; work that takes longer is not padded.
#include <gtest/gtest.h>

#include "core/core.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"

namespace {
// Checks that cycle_wait sleeps only for what is left of the cycle since cycle_mark, whose length
// is variable 10 times 50 ms, and that tick_count counts in the same unit.
TEST(CycleWait, SleepsOutTheCycleDelay) {
  HeadlessPlatform platform;
  Game g{platform};
  struct Case {
    int delay_units, work_ms, expected_ms;
  };
  // With one unit and 49 ms of work, 1 ms is left to sleep.
  for (Case c : {Case{2, 0, 100}, Case{2, 30, 100}, Case{2, 150, 150}, Case{0, 0, 0},
                 Case{1, 49, 50}}) {
    g.state.vars[10] = uint8_t(c.delay_units);
    cycle_mark(g);
    uint32_t start = platform.ticks();
    platform.delay(uint32_t(c.work_ms));
    cycle_wait(g);
    EXPECT_EQ(platform.ticks() - start, uint32_t(c.expected_ms))
        << "var10=" << c.delay_units << " work=" << c.work_ms;
  }
}

TEST(CycleWait, TickCountIsFiftyMillisecondUnits) {
  HeadlessPlatform platform;
  Game g{platform};
  platform.delay(1234);
  // 1234 / 50 is 24.68; the unfinished unit is dropped.
  EXPECT_EQ(tick_count(g), 24u);
}
}  // namespace
