// Whole game runs in-process for the views' end-to-end tests.
#include "game_run.h"

#include "run/run.h"
#include "run/state_json.h"

int GameRun::run(const GameSpec& spec, const std::string& script, uint64_t cycles) {
  Settings s;
  s.game_dir = make_game(dir, spec);
  s.cycle_limit = cycles;
  game = std::make_unique<Game>(platform, s);
  std::string error;
  EXPECT_TRUE(platform.set_script_text(script, error)) << error;
  // The writer reads `game` when it is called, so it records the state at that moment; a second
  // state under the same name replaces the first.
  platform.state_writer = [this](const std::string& name) { states[name] = state_json(*game); };
  testing::internal::CaptureStdout();
  int status = program_run(*game);
  testing::internal::GetCapturedStdout();
  return status;
}

std::vector<uint8_t> picture(std::vector<uint8_t> ops) {
  ops.push_back(0xFF);
  return ops;
}

std::vector<uint8_t> logic0_rooms() {
  LogicBuilder b;
  // Variable 0 is the room number: while it is 0 the game goes to room 1, and after that
  // cmd.call.v runs the logic of that number.
  b.if_({test("equal.n", {0, 0})}).cmd("cmd.new.room", {1}).end_if();
  b.cmd("cmd.call.v", {0});
  b.cmd("cmd.increment", {50});
  return b.code();
}

LogicBuilder& room_setup(LogicBuilder& b, uint8_t pic, uint8_t x, uint8_t y) {
  b.if_({test("isset", {5})});
  // The picture commands take the number of a variable, so pic goes through variable 40,
  // overwriting whatever a room's logic kept there.
  b.cmd("cmd.assignn", {40, pic}).cmd("cmd.load.pic", {40}).cmd("cmd.draw.pic", {40});
  b.cmd("cmd.discard.pic", {40}).cmd("cmd.show.pic");
  b.cmd("cmd.load.view", {1}).cmd("cmd.animate.object", {0}).cmd("cmd.set.view", {0, 1});
  b.cmd("cmd.position", {0, x, y}).cmd("cmd.draw", {0});
  b.end_if();
  return b;
}
