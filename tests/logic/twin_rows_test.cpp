// A command and its .v form are two rows of one handler: run with variables that hold the
// plain form's numbers, the .v form leaves the whole game state as the plain form does.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "bytecode/logic_builder.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "run/run.h"
#include "run/state_json.h"
#include "support/test_game.h"

namespace {
constexpr int kArgVars = 100;  // the .v form's argument k is variable 100 + k

struct Twin {
  const char* plain;
  const char* v;
  std::vector<int> args;  // of the plain form
};

// Object 1 on view 1 (three loops of two cels) at (50, 100), views 1 and 2 loaded,
// variable 60 = 9 and variable 61 = 62 (for the arithmetic and the indirect assignment),
// flag 71 set; item 0 lies in room 1.
const Twin kTwins[] = {
    {"cmd.assignn", "cmd.assignv", {60, 7}},
    {"cmd.addn", "cmd.addv", {60, 7}},
    {"cmd.subn", "cmd.subv", {60, 7}},
    {"cmd.mult.n", "cmd.mult.v", {60, 7}},
    {"cmd.div.n", "cmd.div.v", {60, 2}},
    {"cmd.lindirectn", "cmd.lindirectv", {61, 7}},
    {"cmd.set", "cmd.set.v", {70}},
    {"cmd.reset", "cmd.reset.v", {71}},
    {"cmd.toggle", "cmd.toggle.v", {70}},
    {"cmd.new.room", "cmd.new.room.v", {2}},
    {"cmd.load.logics", "cmd.load.logics.v", {2}},
    {"cmd.call", "cmd.call.v", {2}},
    {"cmd.load.view", "cmd.load.view.v", {3}},
    {"cmd.discard.view", "cmd.discard.view.v", {2}},
    {"cmd.position", "cmd.position.v", {1, 30, 120}},
    {"cmd.reposition.to", "cmd.reposition.to.v", {1, 30, 120}},
    {"cmd.set.view", "cmd.set.view.v", {1, 2}},
    {"cmd.set.loop", "cmd.set.loop.v", {1, 2}},
    {"cmd.set.cel", "cmd.set.cel.v", {1, 1}},
    {"cmd.set.priority", "cmd.set.priority.v", {1, 9}},
    {"cmd.move.obj", "cmd.move.obj.v", {1, 90, 110, 3, 72}},
    {"cmd.get", "cmd.get.v", {0}},
    {"cmd.put", "cmd.put.v", {0, 60}},
};

// Three loops of the same two 4 x 4 cels.
std::vector<uint8_t> small_view() {
  const CelSpec cel = cel_from_pixels(std::vector<std::vector<uint8_t>>(4, std::vector<uint8_t>(4, 5)), 0);
  return view_resource({cel, cel}, {{0, 1}, {0, 1}, {0, 1}});
}

// The state after two cycles of a game whose logic 0 runs, once: the setup, the
// variables of `arg_vars` (variable number, value), `command` when given, and a probe of
// item 0's room into variable 111 (the state does not show items).
nlohmann::json state_after(const std::vector<std::pair<int, int>>& arg_vars, const char* command,
                           const std::vector<int>& args) {
  LogicBuilder b;
  b.if_({not_(test("isset", {200}))}).cmd("cmd.set", {200});
  b.cmd("cmd.load.view", {1}).cmd("cmd.load.view", {2}).cmd("cmd.animate.object", {1});
  b.cmd("cmd.set.view", {1, 1}).cmd("cmd.position", {1, 50, 100}).cmd("cmd.draw", {1});
  b.cmd("cmd.assignn", {60, 9}).cmd("cmd.assignn", {61, 62}).cmd("cmd.set", {71});
  for (const auto& [n, value] : arg_vars) b.cmd("cmd.assignn", {n, value});
  if (command) b.cmd(command, args);
  b.cmd("cmd.assignn", {110, 0}).cmd("cmd.get.room.v", {110, 111});
  b.end_if().ret();

  GameSpec spec = minimal_game(b.code());
  for (uint8_t n : {1, 2, 3}) spec_put(spec, ResType::view, n, small_view());
  spec_put(spec, ResType::logic, 2, LogicBuilder().cmd("cmd.increment", {90}).ret().resource(spec.key));
  TempDir dir;
  HeadlessPlatform platform;
  Settings s;
  s.game_dir = make_game(dir, spec);
  s.cycle_limit = 2;
  Game g(platform, s);
  testing::internal::CaptureStdout();  // the start-up banner
  program_run(g);
  testing::internal::GetCapturedStdout();
  nlohmann::json state = state_json(g);
  state.erase("save_dir");  // named after the temporary game directory of each run
  return state;
}

TEST(TwinRows, TheVFormReadsThroughVariablesWhatThePlainFormReadsAsNumbers) {
  for (const Twin& t : kTwins) {
    SCOPED_TRACE(t.v);
    const uint8_t plain = command_code(t.plain), v = command_code(t.v);
    EXPECT_EQ(command_table[plain].handler, command_table[v].handler);
    ASSERT_EQ(command_table[v].args, t.args.size());
    // The arguments the .v row's mask marks and the plain row's does not become
    // variables that hold the plain form's numbers.
    const uint8_t extra = command_table[v].mask & ~command_table[plain].mask;
    ASSERT_NE(extra, 0);
    std::vector<std::pair<int, int>> arg_vars;
    std::vector<int> v_args = t.args;
    for (size_t k = 0; k < t.args.size(); ++k) {
      if (!(extra & (0x80 >> k))) continue;
      arg_vars.push_back({kArgVars + int(k), t.args[k]});
      v_args[k] = kArgVars + int(k);
    }
    const nlohmann::json without = state_after(arg_vars, nullptr, {});
    const nlohmann::json by_number = state_after(arg_vars, t.plain, t.args);
    const nlohmann::json by_variable = state_after(arg_vars, t.v, v_args);
    EXPECT_TRUE(by_number.at("error").is_null()) << by_number.at("error");
    EXPECT_NE(by_number, without) << "the command changed nothing";
    EXPECT_EQ(by_variable, by_number);
  }
}
}  // namespace
