// Time spent in the pause message is not counted by the game clock; other waits are.
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/game.h"
#include "input/events.h"
#include "text/text.h"
#include "platform/headless/headless_platform.h"
#include "platform/keys.h"
#include "run/run.h"

namespace {
// Answers a modal wait with ENTER only after `polls` empty polls (10 ms apart).
class SlowPlayer : public HeadlessPlatform {
 public:
  int polls = 0;
  bool event_next(PlatformEvent& e, PollContext context) override {
    if (context != PollContext::modal) return false;
    if (--polls > 0) return false;
    e = PlatformEvent{};
    e.type = PlatformEvent::key_down;
    e.sym = key::enter;
    e.unicode = 13;
    polls = 1 << 30;
    return true;
  }
};

TEST(Pause, ClockStandsStillWhileThePauseMessageIsUp) {
  SlowPlayer platform;
  Game g{platform};
  clock_start(g);
  platform.delay(3000);
  platform.polls = 1000;  // ten seconds in the pause message
  testing::internal::CaptureStderr();
  EXPECT_EQ(cmd_pause(g, 7, ArgMask{}), 7);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("window:       Game paused.\\nPress Enter to continue."), std::string::npos);
  EXPECT_GE(platform.ticks(), 12'900u);  // the ten seconds passed
  EXPECT_EQ(g.state.vars[11], 3);
  EXPECT_EQ(g.core.clock_state.load(), 0);
  platform.delay(1000);
  EXPECT_EQ(g.state.vars[11], 4);  // counting again, without catching up
  platform.polls = 1000;  // ten seconds in another message window
  testing::internal::CaptureStderr();
  message_box(g, "hello");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(g.state.vars[11], 14);
  game_shutdown(g);
}
// The pause waits for its key even where the game asked for its next window not to wait
// (flag 15) or to close by itself (variable 21): the game stays paused until the player
// goes on, and both requests are still there for the game's next window.
TEST(Pause, WaitsForTheKeyWhateverTheWindowSettings) {
  for (int setting : {15, 21}) {
    SCOPED_TRACE(setting);
    SlowPlayer platform;
    Game g{platform};
    if (setting == 15) g.state.flags[15] = 1;
    else g.state.vars[21] = 2;  // one second
    platform.polls = 1000;  // ten seconds before the key
    testing::internal::CaptureStderr();
    cmd_pause(g, 0, ArgMask{});
    testing::internal::GetCapturedStderr();
    EXPECT_GE(platform.ticks(), 9'900u);
    EXPECT_EQ(g.state.flags[15], setting == 15 ? 1 : 0);  // left for the game's next window
    EXPECT_EQ(g.state.vars[21], setting == 21 ? 2 : 0);
  }
}
}  // namespace
