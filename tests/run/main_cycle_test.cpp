// The main cycle in whole in-process runs: what logic 0 sees after a room change, and how
// variable 6 and the ego's direction follow each other under player and program control.
#include <gtest/gtest.h>

#include "bytecode/logic_builder.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "run/run.h"
#include "support/test_game.h"

namespace {
struct CycleRun {
  HeadlessPlatform platform;
  TempDir dir;
  std::unique_ptr<Game> g;
  int run(const GameSpec& spec, const std::string& script, uint64_t cycles) {
    std::string error;
    EXPECT_TRUE(platform.set_script_text(script, error)) << error;
    Settings s;
    s.game_dir = make_game(dir, spec);
    s.cycle_limit = cycles;
    g = std::make_unique<Game>(platform, s);
    testing::internal::CaptureStdout();
    int status = program_run(*g);
    out = testing::internal::GetCapturedStdout();
    return status;
  }
  std::string out;  // standard output of the last run
  uint8_t var(int n) const { return g->state.vars[size_t(n)]; }
};

TEST(MainCycle, RunAfterARoomChangeSeesFlag5AndTheCycleVariablesCleared) {
  LogicBuilder b;
  b.if_({test("equal.n", {0, 0})});
  b.cmd("cmd.assignn", {4, 9}).cmd("cmd.assignn", {5, 9}).cmd("cmd.assignn", {9, 9});
  b.cmd("cmd.set", {2}).cmd("cmd.new.room", {1}).end_if();
  b.if_({test("equal.n", {0, 1}), test("equal.n", {110, 0})}).cmd("cmd.assignn", {110, 1});
  b.cmd("cmd.assignv", {100, 4}).cmd("cmd.assignv", {101, 5}).cmd("cmd.assignv", {102, 9});
  b.if_({test("isset", {5})}).cmd("cmd.assignn", {103, 1}).end_if();
  b.if_({test("isset", {2})}).cmd("cmd.assignn", {104, 1}).end_if();
  b.end_if();
  GameSpec spec = minimal_game(b.ret().code());
  spec_put(spec, ResType::logic, 1, LogicBuilder().ret().resource());
  CycleRun r;
  ASSERT_EQ(r.run(spec, "", 2), 0);
  EXPECT_EQ(r.var(110), 1);
  EXPECT_EQ(r.var(100), 0);
  EXPECT_EQ(r.var(101), 0);
  EXPECT_EQ(r.var(102), 0);
  EXPECT_EQ(r.var(103), 1);
  EXPECT_EQ(r.var(104), 0);
  EXPECT_EQ(r.g->state.flags[5], 0);  // reset once logic 0 has run to its end
}

TEST(MainCycle, DirectionKeySteersTheEgoOnlyUnderPlayerControl) {
  // Right is pressed in cycle 2; logic 0 notes variable 6 and the ego's direction then,
  // and leaves 2 in variable 6, which becomes the ego's direction under either control.
  for (bool program : {false, true}) {
    LogicBuilder b;
    b.cmd("cmd.increment", {60});
    if (program) b.cmd("cmd.program.control");
    b.if_({test("equal.n", {60, 2})}).cmd("cmd.assignv", {120, 6}).cmd("cmd.get.dir", {0, 121});
    b.cmd("cmd.assignn", {6, 2}).end_if();
    CycleRun r;
    ASSERT_EQ(r.run(minimal_game(b.ret().code()), "wait 1\nkey RIGHT\n", 2), 0);
    EXPECT_EQ(r.var(120), program ? 0 : 3) << program;
    EXPECT_EQ(r.var(121), program ? 0 : 3) << program;
    EXPECT_EQ(r.g->view.objs[0].dir, 2) << program;
  }
}
}  // namespace

namespace {
// A logic that waits for a key by looping on have.key within one cycle sleeps between its
// polls (virtual time in a headless run, so the game clock moves), and the headless run
// answers it with the next script lines once 10,000 polls found nothing.
TEST(MainCycle, HaveKeyLoopSleepsAndIsAnsweredByTheNextScriptLines) {
  LogicBuilder b;
  b.if_({test("equal.n", {100, 0})});
  b.label("poll").if_({not_(test("have.key"))}).jump("poll").end_if();
  b.cmd("cmd.assignv", {100, 19}).end_if();
  CycleRun r;
  ASSERT_EQ(r.run(minimal_game(b.ret().code()), "wait 1000\nkey a\n", 2), 0);
  EXPECT_EQ(r.var(100), 'a');
  EXPECT_GE(r.platform.ticks(), 9000u);  // about 9,900 sleeps of 1 ms
  EXPECT_LT(r.platform.ticks(), 11000u);
  EXPECT_EQ(r.var(11), r.platform.ticks() / 1000);  // the clock counted that time
}
}  // namespace

namespace {
size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A logic 0 that changes the room, or fails, on every run is given up after 8 runs in a
// cycle; the end of the cycle still happens: flag 5 is reset and variable 6 steers the ego.
// The notice is given once and the count at exit; the trap beeps only in the first cycle
// that fails (8 errors, two beeps each), and a quit line still ends the run.
TEST(MainCycle, RunLimitStillEndsTheCycleAndIsReportedOnce) {
  for (const char* stop : {"cmd.new.room", "cmd.draw.pic"}) {
    LogicBuilder b;
    b.cmd("cmd.increment", {100});  // counts the runs
    b.cmd("cmd.assignn", {6, 3}).cmd(stop, {1});  // room 1, or picture 1 never loaded
    GameSpec spec = minimal_game(b.ret().code());
    spec_put(spec, ResType::logic, 1, LogicBuilder().ret().resource());
    for (const char* script : {"", "wait 5\nquit\n"}) {
      CycleRun r;
      testing::internal::CaptureStderr();
      ASSERT_EQ(r.run(spec, script, 30), 0) << stop;
      std::string err = testing::internal::GetCapturedStderr();
      const uint64_t cycles = *script ? 5 : 30;
      EXPECT_EQ(r.g->core.cycles, cycles) << stop;
      EXPECT_EQ(count_of(err, "logic 0 was run 8 times in one cycle; going on with the next cycle"), 1u)
          << stop << ": " << err;
      EXPECT_NE(err.find("logic 0 reached the run limit in " + std::to_string(cycles) + " cycles\n"),
                std::string::npos) << stop << ": " << err;
      EXPECT_EQ(r.var(100), uint8_t(8 * cycles)) << stop;
      EXPECT_EQ(count_of(r.out, "BEEP!\n"), std::string(stop) == "cmd.draw.pic" ? 16u : 0u) << stop;
      EXPECT_EQ(r.g->state.flags[5], 0) << stop;
      EXPECT_EQ(r.g->view.objs[0].dir, 3) << stop;
    }
  }
}

// A game that fails once and then works beeps again at its next error.
TEST(MainCycle, TrapBeepsAgainOnceLogicZeroRunsToItsEnd) {
  LogicBuilder b;
  b.cmd("cmd.increment", {100});
  b.if_({test("less.n", {100, 9})}).cmd("cmd.draw.pic", {1}).end_if();  // fails in the first cycle
  b.if_({test("equal.n", {100, 12})}).cmd("cmd.draw.pic", {1}).end_if();  // and once more later
  CycleRun r;
  testing::internal::CaptureStderr();
  ASSERT_EQ(r.run(minimal_game(b.ret().code()), "", 6), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(count_of(r.out, "BEEP!\n"), 16u + 2u) << r.out;
}
}  // namespace
