// A whole game run whose logic 0 exercises the core commands, conditions, jumps, calls,
// scan starts, the script log and the error trap; the JSON state must show exactly the
// values these predict.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "bytecode/logic_builder.h"
#include "support/run_process.h"
#include "support/test_game.h"

namespace {
// Logic 0 works in phases, kept in variable 60, so that each phase runs once.
std::vector<uint8_t> logic0() {
  LogicBuilder b;
  b.if_({test("equal.n", {60, 0})}).cmd("cmd.assignn", {60, 1});
  b.cmd("cmd.assignn", {30, 250}).cmd("cmd.addn", {30, 10});     // 4: wraps
  b.cmd("cmd.assignn", {31, 5}).cmd("cmd.subn", {31, 10});       // 251: wraps
  b.cmd("cmd.assignn", {32, 255}).cmd("cmd.increment", {32});    // 255: saturates
  b.cmd("cmd.decrement", {33});                                   // 0: saturates
  b.cmd("cmd.assignn", {34, 16}).cmd("cmd.mult.n", {34, 16});    // 0
  b.cmd("cmd.assignn", {35, 7}).cmd("cmd.div.n", {35, 2});       // 3
  b.cmd("cmd.assignn", {36, 40}).cmd("cmd.lindirectn", {36, 7});  // var 40 = 7
  b.cmd("cmd.assignn", {37, 41}).cmd("cmd.assignn", {38, 99}).cmd("cmd.lindirectv", {37, 38});
  b.cmd("cmd.rindirect", {39, 36});                               // var 39 = var[40] = 7
  b.cmd("cmd.set", {201}).cmd("cmd.toggle", {201}).cmd("cmd.toggle", {202});
  b.cmd("cmd.assignn", {42, 203}).cmd("cmd.set.v", {42});
  b.if_({test("equal.n", {30, 4}), not_(test("isset", {201}))}).cmd("cmd.assignn", {50, 1}).end_if();
  b.if_({any({test("isset", {201}), test("isset", {202})}), test("greater.n", {31, 250})})
      .cmd("cmd.assignn", {51, 1})
      .end_if();
  b.if_({test("less.n", {31, 5})}).cmd("cmd.assignn", {52, 1}).end_if();  // false
  b.label("again").cmd("cmd.increment", {53});
  b.if_({test("less.n", {53, 5})}).jump("again").end_if();  // a backward jump: var 53 = 5
  b.jump("over").cmd("cmd.assignn", {54, 1}).label("over");  // a forward jump: var 54 = 0
  b.cmd("cmd.call", {5});                                      // not loaded: var 55 = 1
  b.cmd("cmd.load.logics", {6}).cmd("cmd.call", {6}).cmd("cmd.call", {6});
  b.cmd("cmd.random", {9, 9, 58});
  b.end_if();
  // Phase 1: the first room change turns the script log on and runs logic 0 again.
  b.if_({test("equal.n", {60, 1})}).cmd("cmd.assignn", {60, 2}).cmd("cmd.new.room", {1}).end_if();
  // Phase 2: the room's logic runs; entries dropped with 171/172, then a log of 2 overflows on its third entry.
  b.if_({test("equal.n", {60, 2})}).cmd("cmd.assignn", {60, 3}).cmd("cmd.call.v", {0});
  b.cmd("cmd.unknown.171").cmd("cmd.load.logics", {6}).cmd("cmd.unknown.172");
  b.cmd("cmd.script.size", {2}).cmd("cmd.load.logics", {7}).cmd("cmd.load.logics", {8});
  b.cmd("cmd.load.logics", {9}).cmd("cmd.assignn", {62, 1}).end_if();  // never reached
  // Phase 3: keep error 11, then a bad command code.
  b.if_({test("equal.n", {60, 3})}).cmd("cmd.assignn", {60, 4});
  b.cmd("cmd.assignv", {70, 17}).cmd("cmd.assignv", {71, 18}).bytes({0xAE}).end_if();
  b.ret();
  return b.code();
}

std::vector<uint8_t> logic_with(LogicBuilder b) { return b.ret().resource(); }

TEST(LogicRun, StateShowsWhatTheScriptsPredict) {
  TempDir dir;
  GameSpec spec = minimal_game(logic0());
  spec_put(spec, ResType::logic, 1, logic_with(LogicBuilder().cmd("cmd.assignn", {80, 1})));
  spec_put(spec, ResType::logic, 5, logic_with(LogicBuilder().cmd("cmd.assignn", {55, 1})));
  // Logic 6: the second call starts after its scan start.
  spec_put(spec, ResType::logic, 6,
           logic_with(LogicBuilder().cmd("cmd.increment", {56}).cmd("cmd.set.scan.start").cmd(
               "cmd.increment", {57})));
  for (uint8_t n : {7, 8, 9}) spec_put(spec, ResType::logic, n, logic_with(LogicBuilder()));
  std::string game = make_game(dir, spec);
  std::string state = dir.file("s.json");
  ProcessResult r = run_process({TARNWICK_BIN, "--headless", "--cycles", "5", "--state", state, game});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(state);
  nlohmann::json j = nlohmann::json::parse(in);
  std::map<int, int> expected = {
      {0, 1},    {1, 0},    {30, 4},   {31, 251}, {32, 255}, {33, 0},  {34, 0},   {35, 3},
      {40, 7},   {41, 99},  {39, 7},   {42, 203}, {50, 1},   {51, 1},  {52, 0},   {53, 5},
      {54, 0},   {55, 1},   {56, 1},   {57, 2},   {58, 9},   {60, 4},  {62, 0},   {70, 11},
      {71, 2},   {17, 16},  {18, 174}, {80, 1}};
  for (auto [v, value] : expected) EXPECT_EQ(j["vars"][v], value) << "variable " << v;
  EXPECT_EQ(j["flags"][201], 0);
  EXPECT_EQ(j["flags"][202], 1);
  EXPECT_EQ(j["flags"][203], 1);
  EXPECT_EQ(j["error"]["code"], 16);
  EXPECT_EQ(j["error"]["value"], 174);
  EXPECT_EQ(j["loaded"]["logic"], nlohmann::json::array({0}));  // the trap kept only logic 0
  // Two errors, two beeps each.
  size_t beeps = 0;
  for (size_t at = r.out.find("BEEP!\n"); at != std::string::npos; at = r.out.find("BEEP!\n", at + 1))
    ++beeps;
  EXPECT_EQ(beeps, 4u);
}
}  // namespace
