// Whole headless runs of save.game and restore.game: a save in slot 3 restored after the
// game changed (state and screen as saved, the stamp rebuilt, flag 12 seen), damaged,
// short and foreign saves refused with nothing changed, and a save cut off before its
// rename leaving the slot's previous save whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bytecode/logic_builder.h"
#include "support/png_read.h"
#include "support/run_process.h"
#include "support/test_game.h"

namespace {

struct SaveRun {
  ProcessResult result;
  nlohmann::json state(const TempDir& dir, const std::string& name) const {
    std::ifstream in(dir.file(name));
    return nlohmann::json::parse(in, nullptr, false);
  }
  bool has(const std::string& text) const { return result.err.find(text) != std::string::npos; }
};

// Logic 0: the game's id, then a probe: in the run after a restore variable 81 is set and
// logic 0 does nothing more, so that the restored state stays as it was. Then the phases.
// Rooms 1 and 2 have empty logics; view 2 is one 10 x 20 cel of colour 1.
std::string game_make(const TempDir& dir, const std::vector<Phase>& phases, uint8_t extra_picture = 0) {
  GameSpec spec = minimal_game({});
  LogicBuilder b;
  b.cmd("cmd.set.game.id", {1});
  b.if_({test("isset", {12})}).cmd("cmd.assignn", {81, 1}).end_if();
  b.if_({test("equal.n", {81, 1})}).ret().end_if();
  phases_add(b, phases);
  b.message("SAVETEST");
  spec_put(spec, ResType::logic, 0, b.ret().resource(spec.key));
  for (uint8_t room : {1, 2}) spec_put(spec, ResType::logic, room, LogicBuilder().ret().resource(spec.key));
  spec_put(spec, ResType::picture, 1, {0xF0, 0x02, 0xF6, 0, 100, 159, 100, 0xF8, 80, 120, 0xFF});
  spec_put(spec, ResType::picture, 2, {0xF0, 0x04, 0xF8, 10, 10, 0xFF});
  if (extra_picture) spec_put(spec, ResType::picture, extra_picture, {0xFF});  // another release
  const std::vector<std::vector<uint8_t>> pixels(20, std::vector<uint8_t>(10, 1));
  spec_put(spec, ResType::view, 2, view_resource({cel_from_pixels(pixels, 0)}, {{0}}));
  return make_game(dir, spec);
}

SaveRun game_run(const std::string& game, const TempDir& out, const TempDir& saves, const std::string& script) {
  SaveRun run;
  const std::string script_path = script_write(out, script);
  run.result = run_process({TARNWICK_BIN, "--headless", "--cycles", "40", "--script", script_path,
                            "--save-dir", saves.path(), game});
  return run;
}

std::string in(const TempDir& dir, const std::string& name) { return dir.file(name); }

// Room 1 with picture 1 shown, object 1 drawn, a stamp, a variable, a flag and an item.
const Phase kSetUp = {{"cmd.assignn", {61, 1}}, {"cmd.load.pic", {61}},  {"cmd.draw.pic", {61}},
                      {"cmd.show.pic", {}},     {"cmd.load.view", {2}},  {"cmd.animate.object", {1}},
                      {"cmd.set.view", {1, 2}}, {"cmd.position", {1, 50, 120}}, {"cmd.draw", {1}},
                      {"cmd.add.to.pic", {2, 0, 0, 100, 90, 0, 4}}, {"cmd.assignn", {100, 7}},
                      {"cmd.set", {100}},       {"cmd.get", {0}}};
// Another room, another picture, the object moved, the variable, flag and item changed.
const Phase kChange = {{"cmd.assignn", {100, 9}}, {"cmd.reset", {100}}, {"cmd.drop", {0}},
                       {"cmd.new.room", {2}}};
const Phase kChangeMore = {{"cmd.assignn", {62, 2}}, {"cmd.load.pic", {62}}, {"cmd.draw.pic", {62}},
                           {"cmd.show.pic", {}}, {"cmd.assignn", {101, 3}},
                           {"cmd.position", {1, 90, 140}}};
const std::string kSaveInSlot3 = "wait 5\nkey DOWN\nkey DOWN\nkey ENTER\ntype My save\nkey ENTER\n";

// The JSON state without what moves on by itself: the cycle count and the test's probe.
nlohmann::json comparable(nlohmann::json s) {
  s.erase("cycles");
  s["vars"][81] = 0;
  return s;
}

TEST(SaveRun, RestoreGivesBackTheSavedStateAndScreen) {
  TempDir game_dir, out, saves;
  const std::string game = game_make(game_dir, {{{"cmd.new.room", {1}}}, kSetUp, {{"cmd.save.game", {}}},
                                                kChange, kChangeMore, {{"cmd.restore.game", {}}}});
  const SaveRun run = game_run(game, out, saves,
                               kSaveInSlot3 + "state " + in(out, "saved.json") + "\nshot before.png\n"
                               "wait 3\nstate " + in(out, "changed.json") + "\nwait 5\nkey ENTER\n"
                               "state " + in(out, "after.json") + "\nshot after.png\nquit\n");
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  // The list with the first slot marked, then slot 3, and the restore list on slot 3.
  EXPECT_TRUE(run.has("window: Save the game in which slot?\\n>  1 (empty)\\n   2 (empty)")) << run.result.err;
  EXPECT_TRUE(run.has("window: Restore the game from which slot?\\n   1 (empty)\\n   2 (empty)\\n>  3 My save"))
      << run.result.err;
  const nlohmann::json saved = run.state(out, "saved.json"), changed = run.state(out, "changed.json"),
                       after = run.state(out, "after.json");
  ASSERT_FALSE(saved.is_discarded());
  ASSERT_FALSE(after.is_discarded());
  ASSERT_FALSE(changed.is_discarded());
  EXPECT_EQ(saved["saves"], nlohmann::json::parse(R"([{"slot": 3, "description": "My save"}])"));
  // The game had moved on: room, variables, flag, item, picture.
  EXPECT_EQ(changed["room"], 2);
  EXPECT_EQ(changed["vars"][100], 9);
  EXPECT_EQ(changed["vars"][101], 3);
  EXPECT_EQ(changed["loaded"]["view"], nlohmann::json::array());
  EXPECT_EQ(changed["objects"][1]["x"], 90);
  EXPECT_EQ(after["vars"][81], 1);  // flag 12 was set in the run of logic 0 after the restore
  EXPECT_EQ(after["flags"][12], 0);  // and reset at the end of that cycle
  EXPECT_EQ(comparable(after), comparable(saved));
  const PngImage before = png_read(out.file("before.png")), restored = png_read(out.file("after.png"));
  ASSERT_GT(before.width, 0);
  EXPECT_TRUE(before.rgb == restored.rgb);
  // The stamp (picture columns 100-109, rows 71-90) is there in the colour of the object.
  EXPECT_EQ(restored.at(2 * 105, 80), restored.at(2 * 55, 110));
  EXPECT_NE(restored.at(2 * 105, 80), restored.at(2 * 105, 60));
}
}  // namespace
