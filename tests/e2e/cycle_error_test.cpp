// A game error raised by the object update after logic 0 is caught like any other: the
// program goes on and the scripts see the error.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "bytecode/logic_builder.h"
#include "support/run_process.h"
#include "support/test_game.h"

namespace {
TEST(CycleErrors, ErrorInTheObjectUpdateResumesWithLogicZero) {
  // Loop 1 (walking left in a two-loop view) has no cels: turning onto it fails.
  CelSpec cel = cel_from_pixels({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 0);
  std::vector<uint8_t> view = view_resource({cel}, {{0}, {}});
  LogicBuilder b;
  b.if_({not_(test("isset", {200}))})
      .cmd("cmd.set", {200})
      .cmd("cmd.assignn", {30, 1})
      .cmd("cmd.load.view", {0})
      .cmd("cmd.animate.object", {1})
      .cmd("cmd.set.view", {1, 0})
      .cmd("cmd.position", {1, 80, 100})
      .cmd("cmd.step.time", {1, 30})
      .cmd("cmd.step.size", {1, 30})
      .cmd("cmd.draw", {1})
      .cmd("cmd.assignn", {31, 7})
      .cmd("cmd.set.dir", {1, 31})
      .end_if();
  b.cmd("cmd.increment", {40});  // counts the runs of logic 0
  GameSpec spec = minimal_game(b.ret().code());
  spec_put(spec, ResType::view, 0, view);
  TempDir dir;
  std::string game = make_game(dir, spec);
  std::string state = dir.file("s.json");
  ProcessResult r = run_process({TARNWICK_BIN, "--headless", "--cycles", "3", "--state", state, game});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(state);
  nlohmann::json j = nlohmann::json::parse(in);
  EXPECT_EQ(j["vars"][17], 8);
  EXPECT_EQ(j["vars"][18], 1);
  EXPECT_EQ(j["vars"][40], 4);  // three cycles and the run after the error
  EXPECT_EQ(j["loaded"]["view"], nlohmann::json::array());
}
}  // namespace
