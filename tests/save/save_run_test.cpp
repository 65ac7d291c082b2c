// Whole headless runs of save.game and restore.game: a save in slot 3 restored after the
// game changed (state and screen as saved, the stamp rebuilt, flag 12 seen), damaged,
// short and foreign saves refused with nothing changed, and a save cut off before its
// rename leaving the slot's previous save whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bytecode/logic_builder.h"
#include "save/save.h"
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
std::string game_make(const TempDir& dir, const std::vector<Phase>& phases, uint8_t extra_picture = 0,
                      const std::string& id = "SAVETEST") {
  GameSpec spec = minimal_game({});
  LogicBuilder b;
  b.cmd("cmd.set.game.id", {1});
  b.if_({test("isset", {12})}).cmd("cmd.assignn", {81, 1}).end_if();
  // F5 asks for a restore through controller 5, as a game's key or menu item does.
  b.if_({test("isset", {150})}).else_().cmd("cmd.set.key", {0, 0x3F, 5}).cmd("cmd.set", {150}).end_if();
  b.if_({test("controller", {5})}).cmd("cmd.restore.game").end_if();
  b.if_({test("equal.n", {81, 1})}).ret().end_if();
  phases_add(b, phases);
  b.message(id);
  spec_put(spec, ResType::logic, 0, b.ret().resource(spec.key));
  for (uint8_t room : {1, 2}) spec_put(spec, ResType::logic, room, LogicBuilder().ret().resource(spec.key));
  // Logic 5 asks for a restore when called; logic 7 is one a room loads.
  spec_put(spec, ResType::logic, 5, LogicBuilder().cmd("cmd.restore.game").ret().resource(spec.key));
  spec_put(spec, ResType::logic, 7, LogicBuilder().cmd("cmd.assignn", {102, 1}).ret().resource(spec.key));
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
// Saves in the second cycle, changes the game in the third, restores in the fourth.
const std::vector<Phase> kPhases = {{{"cmd.new.room", {1}}}, kSetUp, {{"cmd.save.game", {}}},
                                    kChange, kChangeMore, {{"cmd.restore.game", {}}}};
const std::string kSaveInSlot3 = "wait 5\nkey DOWN\nkey DOWN\nkey ENTER\ntype My save\nkey ENTER\n";

// The JSON state without what moves on by itself: the cycle count and the test's probe.
nlohmann::json comparable(nlohmann::json s) {
  s.erase("cycles");
  s["vars"][81] = 0;
  return s;
}

TEST(SaveRun, RestoreGivesBackTheSavedStateAndScreen) {
  TempDir game_dir, out, saves;
  const std::string game = game_make(game_dir, kPhases);
  const SaveRun run = game_run(game, out, saves,
                               "wait 1\nshot presave.png\n" + kSaveInSlot3 + "state " + in(out, "saved.json") + "\nshot before.png\n"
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
  EXPECT_TRUE(png_read(out.file("presave.png")).rgb == restored.rgb);  // as before the save's windows
  // The stamp (picture columns 100-109, rows 71-90) is there in the colour of the object.
  EXPECT_EQ(restored.at(2 * 105, 80), restored.at(2 * 55, 110));
  EXPECT_NE(restored.at(2 * 105, 80), restored.at(2 * 105, 60));
}

// A save of `game` in slot n described as `description`.
SaveRun save_in(int slot, const std::string& game, const TempDir& saves, const std::string& description) {
  TempDir out;
  std::string keys;
  for (int i = 1; i < slot; ++i) keys += "key DOWN\n";
  return game_run(game, out, saves, "wait 5\n" + keys + "key ENTER\ntype " + description +
                                        "\nkey ENTER\nwait 2\nquit\n");
}
SaveRun save_in_slot3(const std::string& game, const TempDir& saves, const std::string& description) {
  return save_in(3, game, saves, description);
}

// A run that cancels its save and attempts the restore: the state just before and after.
struct Attempt {
  SaveRun run;
  nlohmann::json before, after;
};
Attempt restore_attempt(const std::string& game, const TempDir& saves, const std::string& answers) {
  TempDir out;
  Attempt a;
  a.run = game_run(game, out, saves,
                   "wait 5\nkey ESC\nwait 5\nstate " + in(out, "pre.json") + "\n" + answers + "state " +
                       in(out, "post.json") + "\nquit\n");
  a.before = a.run.state(out, "pre.json");
  a.after = a.run.state(out, "post.json");
  for (nlohmann::json* s : {&a.before, &a.after}) {
    if (s->is_discarded()) continue;
    *s = comparable(*s);
    (*s)["vars"][60] = 0;  // the phase counter
  }
  return a;
}

TEST(SaveRun, DamagedShortNewerAndForeignSavesAreRefusedWithNothingChanged) {
  TempDir game_dir, other_dir, renamed_dir;
  const std::string game = game_make(game_dir, kPhases);
  const std::string other_release = game_make(other_dir, kPhases, 9);
  const std::string other_game = game_make(renamed_dir, kPhases, 0, "ELSEWHERE");
  const struct {
    const char* name;
    const std::string* saved_by;
    void (*spoil)(std::vector<uint8_t>&);
    const char* window;
  } cases[] = {
      {"one byte changed", &game, [](std::vector<uint8_t>& b) { b[b.size() / 2] ^= 0x20; },
       "The game was not restored.\\nThe saved game is damaged."},
      {"cut short", &game, [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); },
       "The game was not restored.\\nThe saved game is damaged."},
      {"a newer version", &game, [](std::vector<uint8_t>& b) { b[8] = kSaveVersion + 1; },
       "The game was not restored.\\nA newer Tarnwick saved it."},
      {"an older version", &game,
       [](std::vector<uint8_t>& b) {
         b[8] = kSaveVersion - 1;
         const uint32_t crc = crc32(b.data(), b.size() - 4);  // a whole file of that version
         for (int i = 0; i < 4; ++i) b[b.size() - 4 + size_t(i)] = uint8_t(crc >> (8 * i));
       },
       "The game was not restored.\\nAn older Tarnwick saved it"},
      {"another release", &other_release, [](std::vector<uint8_t>&) {},
       "The game was not restored.\\nIt is from another release."},
      {"another game", &other_game, [](std::vector<uint8_t>&) {},
       "The game was not restored.\\nIt is a save of another game."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir saves;
    ASSERT_EQ(save_in_slot3(*c.saved_by, saves, "Good").result.status, 0);
    std::vector<uint8_t> bytes = saves.read("slot3.sav");
    ASSERT_FALSE(bytes.empty());
    c.spoil(bytes);
    ASSERT_TRUE(saves.write("slot3.sav", bytes));
    // The slot is chosen and the refusal closed.
    const Attempt a = restore_attempt(game, saves, "key ENTER\nkey ENTER\n");
    ASSERT_EQ(a.run.result.status, 0) << a.run.result.err;
    EXPECT_TRUE(a.run.has(std::string("window: ") + c.window)) << a.run.result.err;
    ASSERT_FALSE(a.after.is_discarded());
    EXPECT_EQ(a.after["vars"][100], 9);  // as the game had changed it
    EXPECT_EQ(a.after, a.before);
  }
}

TEST(SaveRun, ASaveStoppedBeforeItsRenameLeavesThePreviousSaveWhole) {
  TempDir game_dir, saves;
  const std::string game = game_make(game_dir, kPhases);
  ASSERT_EQ(save_in_slot3(game, saves, "First").result.status, 0);
  const std::vector<uint8_t> first = saves.read("slot3.sav");
  ASSERT_FALSE(first.empty());
  // A second save, of other bytes, whose process ends with the new file written but not
  // yet renamed over the slot.
  const std::vector<uint8_t> second(first.size(), 0x5A);
  EXPECT_EXIT(file_write_atomic(saves.file("slot3.sav"), second, [] { std::_Exit(3); }),
              ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(saves.read("slot3.sav"), first);
  // The old save restores: the list offers it under its own description.
  const Attempt a = restore_attempt(game, saves, "key ENTER\n");
  ASSERT_EQ(a.run.result.status, 0) << a.run.result.err;
  EXPECT_TRUE(a.run.has(">  3 First")) << a.run.result.err;
  ASSERT_FALSE(a.after.is_discarded());
  EXPECT_EQ(a.after["vars"][100], 7);
  EXPECT_EQ(a.after["room"], 1);
  // The stopped process left its temporary file, which the next save of the slot removes.
  auto names = [&] {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(saves.path())) found.push_back(e.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  };
  ASSERT_EQ(names().size(), 2u);
  EXPECT_EQ(names()[0].rfind(".slot3.sav.", 0), 0u) << names()[0];
  ASSERT_EQ(save_in_slot3(game, saves, "Third").result.status, 0);
  EXPECT_EQ(names(), std::vector<std::string>{"slot3.sav"});
}

TEST(SaveRun, EscapeAtEitherWindowSavesNothing) {
  TempDir game_dir;
  const std::string game = game_make(game_dir, kPhases);
  for (const char* answers : {"key ESC\n", "key ENTER\ntype Half\nkey ESC\n"}) {
    SCOPED_TRACE(answers);
    TempDir out, saves;
    const SaveRun run = game_run(game, out, saves, std::string("wait 5\n") + answers + "wait 1\nquit\n");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_TRUE(std::filesystem::is_empty(saves.path()));
    EXPECT_FALSE(run.has("window: The game was not saved."));
  }
}

TEST(SaveRun, TheRestoreListMarksTheLatestSaveAndOffersOnlyThisGamesSaves) {
  TempDir game_dir, other_dir, saves;
  const std::string game = game_make(game_dir, kPhases);
  const std::string other_game = game_make(other_dir, kPhases, 0, "ELSEWHERE");
  ASSERT_EQ(save_in(3, game, saves, "First").result.status, 0);
  ASSERT_EQ(save_in(2, other_game, saves, "Foreign").result.status, 0);
  ASSERT_EQ(save_in(1, game, saves, "Later").result.status, 0);
  // Down from slot 1 passes over slot 2 to slot 3, which is restored.
  const Attempt a = restore_attempt(game, saves, "key DOWN\nkey ENTER\n");
  ASSERT_EQ(a.run.result.status, 0) << a.run.result.err;
  EXPECT_TRUE(a.run.has("window: Restore the game from which slot?\\n>  1 Later\\n   2 Foreign\\n   3 First"))
      << a.run.result.err;
  EXPECT_TRUE(a.run.has("window: Restore the game from which slot?\\n   1 Later\\n   2 Foreign\\n>  3 First"))
      << a.run.result.err;
  ASSERT_FALSE(a.after.is_discarded());
  EXPECT_EQ(a.after["room"], 1);
  EXPECT_EQ(a.after["vars"][100], 7);
}

TEST(SaveRun, ARestoreAskedForByAKeyIsDoneOnce) {
  TempDir game_dir, saves, out;
  const std::string game = game_make(game_dir, kPhases);
  ASSERT_EQ(save_in_slot3(game, saves, "Keyed").result.status, 0);
  // The save is cancelled in the second cycle, F5 pressed in the third.
  const SaveRun run = game_run(game, out, saves, "wait 5\nkey ESC\nkey F5\nwait 5\nkey ENTER\nwait 3\nstate " +
                                                      in(out, "s.json") + "\nquit\n");
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  const std::string list = "window: Restore the game from which slot?";
  const size_t at = run.result.err.find(list);
  ASSERT_NE(at, std::string::npos) << run.result.err;
  EXPECT_EQ(run.result.err.find(list, at + 1), std::string::npos) << run.result.err;
  const nlohmann::json s = run.state(out, "s.json");
  ASSERT_FALSE(s.is_discarded());
  EXPECT_EQ(s["vars"][81], 1);
  EXPECT_EQ(s["room"], 1);
}
// A restore asked for by a logic that was loaded only for its call (logic 5): the logics the
// save had loaded (its room's and logic 7) are all there afterwards, none taken for the
// called logic when its call ends.
TEST(SaveRun, ARestoreFromALogicLoadedForItsCallKeepsTheSavedLogics) {
  TempDir game_dir, saves, out;
  const std::vector<Phase> phases = {{{"cmd.new.room", {1}}},
                                     {{"cmd.load.logics", {7}}, {"cmd.save.game", {}}},
                                     {{"cmd.new.room", {2}}},
                                     {{"cmd.call", {5}}}};
  const std::string game = game_make(game_dir, phases);
  const SaveRun run = game_run(game, out, saves, kSaveInSlot3 + "state " + in(out, "saved.json") +
                                                     "\nwait 5\nkey ENTER\nstate " + in(out, "after.json") +
                                                     "\nquit\n");
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  const nlohmann::json saved = run.state(out, "saved.json"), after = run.state(out, "after.json");
  ASSERT_FALSE(saved.is_discarded());
  ASSERT_FALSE(after.is_discarded());
  EXPECT_EQ(saved["loaded"]["logic"], nlohmann::json::parse("[0, 1, 7]"));
  EXPECT_EQ(after["vars"][81], 1);  // restored
  EXPECT_EQ(after["loaded"]["logic"], saved["loaded"]["logic"]);
}

// A game that made its own windows return at once (flag 15) and close on a timer (variable
// 21) still sees the refusal wait for the player, and finds both as it left them.
TEST(SaveRun, ARefusalLeavesTheGamesWindowSettingsAsTheyWere) {
  TempDir game_dir, saves, out;
  const std::vector<Phase> phases = {{{"cmd.new.room", {1}}},
                                     {{"cmd.set", {15}}, {"cmd.assignn", {21, 4}}, {"cmd.restore.game", {}}},
                                     {{"cmd.assignn", {103, 1}}}};
  const std::string game = game_make(game_dir, phases);
  const SaveRun run = game_run(game, out, saves, "wait 5\nkey ENTER\nwait 1\nstate " +
                                                     in(out, "later.json") + "\nquit\n");
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_TRUE(run.has("window: There are no saved games.")) << run.result.err;
  const nlohmann::json later = run.state(out, "later.json");
  ASSERT_FALSE(later.is_discarded());
  EXPECT_EQ(later["flags"][15], 1);
  EXPECT_EQ(later["vars"][21], 4);
  EXPECT_EQ(later["vars"][103], 1);
}
}  // namespace


namespace {
// Slots that hold something but no save of this game are listed as Save lists them, and
// the one chosen is refused with its reason; a slot of this game is still marked first.
TEST(SaveRun, TheRestoreListShowsDamagedAndUnreadableSlots) {
  TempDir game_dir;
  const std::string game = game_make(game_dir, kPhases);
  const struct {
    bool good_save;  // slot 3 holds a save of this game
    const char* list;
    const char* refusal;  // after ENTER on the marked slot; null: it is restored
  } cases[] = {
      {false, "window: Restore the game from which slot?\\n>  1 (damaged)\\n   2 (unreadable)\\n   3 (empty)",
       "window: The game was not restored.\\nThis is not a saved game."},
      {true, "window: Restore the game from which slot?\\n   1 (damaged)\\n   2 (unreadable)\\n>  3 Good", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    TempDir saves;
    if (c.good_save) {
      ASSERT_EQ(save_in_slot3(game, saves, "Good").result.status, 0);
    }
    ASSERT_TRUE(saves.write("slot1.sav", std::string("not a save at all")));
    std::filesystem::create_directories(saves.file("slot2.sav"));
    const Attempt a = restore_attempt(game, saves, "key ENTER\nkey ENTER\n");
    ASSERT_EQ(a.run.result.status, 0) << a.run.result.err;
    EXPECT_TRUE(a.run.has(c.list)) << a.run.result.err;
    EXPECT_FALSE(a.run.has("There are no saved games.")) << a.run.result.err;
    ASSERT_FALSE(a.after.is_discarded());
    if (c.refusal) {
      EXPECT_TRUE(a.run.has(c.refusal)) << a.run.result.err;
      EXPECT_EQ(a.after, a.before);
    } else {
      EXPECT_EQ(a.after["vars"][100], 7);
    }
  }
}

// A save folder that cannot be made: the window gives the system's real reason.
TEST(SaveRun, ASaveFolderThatCannotBeMadeSaysWhy) {
  TempDir game_dir, out, blocked;
  const std::string game = game_make(game_dir, kPhases);
  ASSERT_TRUE(blocked.write("file", std::string("a file where a folder would be")));
  const std::string script = script_write(out, kSaveInSlot3 + "quit\n");
  const ProcessResult r = run_process({TARNWICK_BIN, "--headless", "--cycles", "40", "--script", script,
                                       "--save-dir", blocked.file("file/saves"), game});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("window: The game was not saved.\\nCan't make the save folder:\\nNot a directory"),
            std::string::npos) << r.err;
}

// A game that saves on the key of variable 19: after the restore has run logic 0 again from
// the top, that key is not seen again, so that the save window does not come back.
TEST(SaveRun, AfterARestoreNoKeyIsPressed) {
  TempDir game_dir, saves;
  GameSpec spec = minimal_game({});
  LogicBuilder b;
  b.cmd("cmd.set.game.id", {1});
  b.if_({test("equal.n", {19, 's'})}).cmd("cmd.save.game").end_if();
  b.if_({test("equal.n", {19, 'r'})}).cmd("cmd.restore.game").end_if();
  b.message("KEYED");
  spec_put(spec, ResType::logic, 0, b.ret().resource(spec.key));
  const std::string game = make_game(game_dir, spec);
  const char* kSaveWindow = "window: Save the game in which slot?";
  TempDir out;
  SaveRun saved = game_run(game, out, saves, "wait 2\nkey s\nwait 1\nkey ENTER\ntype A\nkey ENTER\nwait 2\nquit\n");
  ASSERT_EQ(saved.result.status, 0) << saved.result.err;
  ASSERT_TRUE(saved.has(kSaveWindow)) << saved.result.err;
  ASSERT_TRUE(std::filesystem::exists(saves.file("slot1.sav")));
  const SaveRun restored = game_run(game, out, saves, "wait 2\nkey r\nwait 1\nkey ENTER\nwait 3\nquit\n");
  ASSERT_EQ(restored.result.status, 0) << restored.result.err;
  EXPECT_TRUE(restored.has("window: Restore the game from which slot?\\n>  1 A")) << restored.result.err;
  EXPECT_FALSE(restored.has(kSaveWindow)) << restored.result.err;
}
}  // namespace
