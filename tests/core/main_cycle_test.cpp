// The main cycle in whole in-process runs: what logic 0 sees after a room change, and how
// variable 6 and the ego's direction follow each other under player and program control.
#include <gtest/gtest.h>

#include "bytecode/logic_builder.h"
#include "core/core.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"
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
    testing::internal::GetCapturedStdout();
    return status;
  }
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
