// Start-up in-process: the start state, prompts answered by a script, the pause and quit
// commands, and the error trap before the first cycle.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/clock.h"
#include "core/errors.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "run/run.h"
#include "support/test_game.h"

namespace {
// The member order matters: g is built with a reference to platform, so platform has to be
// constructed first and destroyed last. A test can still change g.settings or the script after
// construction, as long as it does so before program_run.
struct GameRun {
  HeadlessPlatform platform;
  Game g;
  explicit GameRun(const std::string& dir) : g(platform, settings(dir)) {}
  // Static because it runs in the constructor's initializer list, before g exists.
  static Settings settings(const std::string& dir) {
    Settings s;
    s.game_dir = dir;
    return s;
  }
  void script(const std::string& text) {
    std::string error;
    // A failed ASSERT returns from this helper only; the calling test is marked failed but carries
    // on.
    ASSERT_TRUE(platform.set_script_text(text, error)) << error;
  }
};

TEST(StateReset, StartValues) {
  TempDir dir;
  GameRun run(make_game(dir, minimal_game({0x00})));
  run.g.settings.cycle_limit = 1;
  testing::internal::CaptureStdout();
  EXPECT_EQ(program_run(run.g), 0);
  testing::internal::GetCapturedStdout();
  const GameState& s = run.g.state;
  EXPECT_EQ(s.vars[20], 0);
  EXPECT_EQ(s.vars[22], 1);
  EXPECT_EQ(s.vars[24], 41);
  EXPECT_EQ(s.vars[26], 3);
  EXPECT_EQ(s.flags[9], 1);
  EXPECT_EQ(s.flags[5], 0);  // reset at the end of the first cycle
  EXPECT_EQ(run.g.core.player_control, 1);
  EXPECT_EQ(run.g.core.cycles, 1u);
}

// Calls state_reset directly, between the clock and screen set-up and the shutdown, instead of
// going through program_run. No cycle runs, so flag 5 is still 1 here, while StartValues finds it
// reset after one cycle.
TEST(StateReset, NonzeroMachineTypeSetsSoundTypeAndFlag11) {
  TempDir dir;
  GameRun run(make_game(dir, minimal_game({0x00})));
  run.g.core.machine_type = 2;
  clock_start(run.g);
  screen_init(run.g);
  state_reset(run.g);
  game_shutdown(run.g);
  EXPECT_EQ(run.g.state.vars[20], 2);
  EXPECT_EQ(run.g.state.vars[22], 3);
  EXPECT_EQ(run.g.state.flags[11], 1);
  EXPECT_EQ(run.g.state.flags[5], 1);
}

TEST(Startup, MissingObjectFileIsRetriedAfterEnter) {
  TempDir dir;
  std::string game = make_game(dir, minimal_game({0x00}));
  // The bytes have to be read before the file is removed, since the state_writer below writes them
  // back.
  std::vector<uint8_t> object = dir.read("object");
  dir.remove("object");
  GameRun run(game);
  run.g.settings.cycle_limit = 2;
  // The `state` line runs while the prompt waits: it puts the file back before ENTER.
  run.platform.state_writer = [&](const std::string&) { dir.write("object", object); };
  // The writer ignores its argument, so the name put-back has no effect. The order of the two
  // lines does: ENTER retries the load, which succeeds only once the file is back.
  run.script("state put-back\nkey ENTER\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(program_run(run.g), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("window: Can't find object."), std::string::npos);
  EXPECT_EQ(run.g.core.cycles, 2u);
  EXPECT_EQ(run.g.text.escape_char, '@');
}

// No cycle has run in this Game, so the error leaves as ProgramExit; after a completed cycle, as
// in the next test, it is GameErrorUnwind.
TEST(ErrorTrap, ErrorBeforeTheFirstCycleEndsWithStatus1) {
  HeadlessPlatform platform;
  Game g{platform};
  testing::internal::CaptureStderr();
  try {
    game_error(g, ErrorCode::message_missing, 3);
    FAIL() << "game_error returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_NE(testing::internal::GetCapturedStderr().find("game error 14 (value 3)"),
            std::string::npos);
}

TEST(ErrorTrap, RecordsCodeAndValueAndDiscardsResources) {
  TempDir dir;
  GameRun run(make_game(dir, minimal_game({0x00})));
  // One full cycle first, so that the error below is trapped as one in a running game.
  run.g.settings.cycle_limit = 1;
  testing::internal::CaptureStdout();
  ASSERT_EQ(program_run(run.g), 0);
  testing::internal::GetCapturedStdout();
  // A fresh capture, so that the comparison below sees only what game_error prints.
  testing::internal::CaptureStdout();
  try {
    game_error(run.g, ErrorCode::item_past_table, 258);
    FAIL() << "game_error returned";
  } catch (const GameErrorUnwind& e) {
    EXPECT_EQ(e.code, 23);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "BEEP!\nBEEP!\n");
  EXPECT_EQ(run.g.state.vars[17], 23);
  // 258 is 256 + 2, so 2 is left in the 8-bit variable.
  EXPECT_EQ(run.g.state.vars[18], 2);  // the low 8 bits of the value
  // Logic 0 is the one logic left in the list after the trap.
  ASSERT_NE(run.g.logic.head, nullptr);
  EXPECT_EQ(run.g.logic.head->num, 0);
  EXPECT_EQ(run.g.logic.head->next, nullptr);
  EXPECT_EQ(run.g.pic.list, nullptr);
}
}  // namespace

namespace {
// A fault of the interpreter itself (here: a platform that throws) ends the run with
// status 1 and a message, not with an abort.
class ThrowingPlatform : public HeadlessPlatform {
 public:
  // Throws instead of returning false, so the fault reaches program_run as an exception and not as
  // a reported init failure.
  bool init(std::string&) override { throw std::runtime_error("the platform broke"); }
};

TEST(Startup, InternalFaultEndsWithStatus1) {
  ThrowingPlatform platform;
  Game g{platform};
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(program_run(g), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("internal error: the platform broke"),
            std::string::npos);
}
}  // namespace
