// Whole headless runs of the commands of our own design: the inventory screen, restart,
// the close-up of an item, shake and the priority screen (the screen exactly as before),
// the information windows, log.txt in the save folder, and the trace.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "bytecode/logic_builder.h"
#include "menu/menu_fixture.h"
#include "picture/picture.h"
#include "platform/png_writer.h"
#include "screen/screen.h"
#include "support/png_read.h"
#include "support/run_process.h"
#include "support/test_game.h"

namespace {

struct GameRun {
  TempDir dir;
  TempDir saves;  // never inside the game directory, which is refused as a save folder
  ProcessResult result;
  nlohmann::json state;
  PngImage shot(const std::string& name) const { return png_read(dir.file(name)); }
  bool has(const std::string& text) const { return result.err.find(text) != std::string::npos; }
  int var(int n) const { return state.at("vars").at(size_t(n)).get<int>(); }
};

// Logic 0 runs phase p in the cycle that counts variable 60 up to p + 1; `before` comes
// first in every run. Shot names in the script become files of the run's directory.
void run_game(GameRun& run, GameSpec spec, const std::vector<Phase>& phases, const std::string& script,
              int cycles, const std::vector<std::string>& messages = {},
              const std::function<void(LogicBuilder&)>& before = nullptr) {
  LogicBuilder b;
  if (before) before(b);
  phases_add(b, phases);
  for (const std::string& m : messages) b.message(m);
  spec_put(spec, ResType::logic, 0, b.ret().resource(spec.key));
  spec_put(spec, ResType::picture, 1, {0xF0, 0x02, 0xF6, 0, 100, 159, 100, 0xF8, 80, 120, 0xFF});
  const std::string game = make_game(run.dir, spec);
  run.dir.write("script", script_shots_in(script, run.dir));
  const std::string state = run.dir.file("s.json");
  run.result = run_process({TARNWICK_BIN, "--headless", "--cycles", std::to_string(cycles), "--script",
                            run.dir.file("script"), "--state", state, "--save-dir",
                            run.saves.path(), game});
  std::ifstream in(state);
  run.state = nlohmann::json::parse(in, nullptr, false);
}

const Phase kShowPicture = {{"cmd.assignn", {61, 1}}, {"cmd.load.pic", {61}}, {"cmd.draw.pic", {61}},
                            {"cmd.show.pic", {}}};

bool is(const PngImage& img, int x, int y, int colour) {
  uint8_t r, g, b;
  rgb565_expand(palette[colour], r, g, b);
  return img.at(x, y) == std::array<uint8_t, 3>{r, g, b};
}

// A 10 x 20 view of colour 1 whose description follows its data.
std::vector<uint8_t> described_view(const std::string& text) {
  std::vector<uint8_t> v = view_resource({cel_from_pixels(std::vector<std::vector<uint8_t>>(20, std::vector<uint8_t>(10, 1)), 0)}, {{0}});
  const size_t at = v.size();
  v[3] = uint8_t(at & 0xFF);
  v[4] = uint8_t(at >> 8);
  v.insert(v.end(), text.begin(), text.end());
  v.push_back(0);
  return v;
}

TEST(CommandsRun, StatusChoosesWithTheArrowKeysAndEnter) {
  GameSpec spec = minimal_game({});
  spec.items = {{"lamp", 255}, {"key", 1}, {"rope", 255}, {"coin", 255}};  // carried: 0, 2, 3
  GameRun run;
  run_game(run, spec,
           {{{"cmd.set", {13}},
             {"cmd.status", {}}, {"cmd.assignv", {70, 25}},
             {"cmd.status", {}}, {"cmd.assignv", {71, 25}},
             {"cmd.status", {}}, {"cmd.assignv", {72, 25}}}},
           "wait 1\nshot first.png\nkey RIGHT\nshot moved.png\nkey ENTER\nkey DOWN\nkey ENTER\n"
           "key LEFT\nkey ESC\nwait 2\n",
           4);
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_EQ(run.var(70), 2);    // Right from the first item: the second, item 2
  EXPECT_EQ(run.var(71), 3);    // Down from the first: the third, item 3 below it
  EXPECT_EQ(run.var(72), 255);  // ESC
  // The highlight swaps the colours: the first name, then the second, on light grey (the
  // text screen's white background); names not highlighted stand on black.
  const PngImage first = run.shot("first.png"), moved = run.shot("moved.png");
  ASSERT_EQ(first.width, kScreenWidth);
  ASSERT_EQ(moved.width, kScreenWidth);
  EXPECT_TRUE(is(first, 8, 16, 7));    // row 2, column 1: "lamp"
  EXPECT_TRUE(is(first, 168, 16, 0));   // row 2, column 21: "rope"
  EXPECT_TRUE(is(moved, 8, 16, 0));
  EXPECT_TRUE(is(moved, 168, 16, 7));
  EXPECT_TRUE(is(first, 8, 24, 0));     // row 3: "coin"
}

// Item numbers are bytes: in an object file of more than 256 records the ones past item
// 255 are never listed, and never stand in for an item of the first 256.
TEST(CommandsRun, StatusListsOnlyTheItemsAByteCanName) {
  GameSpec spec = minimal_game({});
  for (int n = 0; n < 300; ++n) spec.items.push_back({"thing" + std::to_string(n), 1});
  spec.items[1].room = 255;
  spec.items[255].room = 255;
  spec.items[256].room = 255;  // as a byte: item 0
  GameRun run;
  run_game(run, spec, {{{"cmd.status", {}}}}, "wait 1\nshot status.png\nkey x\nwait 1\n", 3);
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  const PngImage status = run.shot("status.png");
  ASSERT_EQ(status.width, kScreenWidth);
  const auto cell_blank = [&](int row, int col) {
    for (int y = row * 8; y < row * 8 + 8; ++y)
      for (int x = col * 8; x < col * 8 + 8; ++x)
        if (!is(status, x, y, 0)) return false;
    return true;
  };
  EXPECT_FALSE(cell_blank(2, 1));  // thing1
  EXPECT_FALSE(cell_blank(2, 21));  // thing255
  EXPECT_TRUE(cell_blank(3, 1));    // nothing more
}

// A name that fits no column puts every item on a row of its own, whole: from column 1
// while a row holds it, else from column 0 and on over the rows below. The arrow keys move
// the highlight a row at a time and ENTER chooses.
TEST(CommandsRun, StatusShowsLongNamesWholeOneItemPerRow) {
  const std::string forty = "Romanticist Paradise lost in the garden.";  // 40 characters
  const std::string sixty = forty + " Twenty more letters.";
  struct Case {
    std::string long_name;
    int col, long_rows;
  };
  for (const Case& c : {Case{"A ticket for the ferry", 1, 1}, Case{forty, 0, 1}, Case{sixty, 0, 2}}) {
    SCOPED_TRACE(c.long_name);
    GameSpec spec = minimal_game({});
    spec.items = {{"lamp", 255}, {c.long_name, 255}, {"key", 1}, {"rope", 255}};  // carried: 0, 1, 3
    GameRun run;
    run_game(run, spec, {{{"cmd.set", {13}}, {"cmd.status", {}}, {"cmd.assignv", {70, 25}}}},
             "wait 1\nkey DOWN\nkey DOWN\nshot moved.png\nkey UP\nkey ENTER\nwait 1\n", 3);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(run.var(70), 1);  // down, down, up: the second item
    const ColourScreen moved = png_screen(run.dir.file("moved.png"));
    const size_t width = size_t(kTextCols - c.col);
    EXPECT_TRUE(text_shown(moved, 2, c.col, "lamp", 15, 0));
    // Every item takes as many rows as the longest name needs.
    for (int r = 0; r < c.long_rows; ++r)
      EXPECT_TRUE(text_shown(moved, 2 + c.long_rows + r, c.col, c.long_name.substr(size_t(r) * width, width), 15, 0))
          << r;
    EXPECT_TRUE(text_shown(moved, 2 + 2 * c.long_rows, c.col, "rope", 0, 7));  // highlighted
  }
}

// More items than the list's rows hold: the list scrolls to keep the highlight shown, by
// whole rows of items, in both layouts; ENTER chooses the item highlighted.
TEST(CommandsRun, StatusScrollsThroughMoreItemsThanRows) {
  struct Case {
    size_t name_length;
    int downs;
    int chosen, first_shown;  // the item chosen; the item at the top of the list then
    int chosen_row, chosen_col;
  };
  // One per row: 22 rows, the 31st item on the last row. Two columns: 44 places, item 60
  // on the last row after 30 steps of two.
  for (const Case& c : {Case{30, 30, 30, 9, 23, 1}, Case{8, 30, 60, 18, 23, 1}}) {
    SCOPED_TRACE(c.name_length);
    GameSpec spec = minimal_game({});
    spec.items.clear();
    std::vector<std::string> names;
    for (int n = 0; n < 70; ++n) {
      std::string name = "item " + std::to_string(n);
      name.resize(c.name_length, '.');
      names.push_back(name);
      spec.items.push_back({name, 255});
    }
    std::string script = "wait 1\n";
    for (int i = 0; i < c.downs; ++i) script += "key DOWN\n";
    script += "shot scrolled.png\nkey ENTER\nwait 1\n";
    GameRun run;
    run_game(run, spec, {{{"cmd.set", {13}}, {"cmd.status", {}}, {"cmd.assignv", {70, 25}}}}, script, 3);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(run.var(70), c.chosen);
    const ColourScreen shot = png_screen(run.dir.file("scrolled.png"));
    EXPECT_TRUE(text_shown(shot, 2, 1, names[size_t(c.first_shown)], 15, 0));
    EXPECT_TRUE(text_shown(shot, c.chosen_row, c.chosen_col, names[size_t(c.chosen)], 0, 7));
  }
}

// Without a choice, up and down turn the pages of a list longer than the screen, and any
// other key returns to the game.
TEST(CommandsRun, StatusWithoutChoicePagesThroughALongList) {
  GameSpec spec = minimal_game({});
  spec.items.clear();
  std::vector<std::string> names;
  for (int n = 0; n < 30; ++n) {
    names.push_back("a rather long item, number " + std::to_string(n));
    spec.items.push_back({names.back(), 255});
  }
  GameRun run;
  run_game(run, spec, {{{"cmd.status", {}}, {"cmd.assignn", {70, 1}}}},
           "wait 1\nshot first.png\nkey DOWN\nshot next.png\nkey DOWN\nshot last.png\nkey UP\n"
           "shot back.png\nkey x\nwait 1\n",
           3);
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_EQ(run.var(70), 1);
  EXPECT_TRUE(text_shown(png_screen(run.dir.file("first.png")), 23, 1, names[21], 15, 0));
  // The last page ends with the last item on the last row.
  const ColourScreen next = png_screen(run.dir.file("next.png"));
  EXPECT_TRUE(text_shown(next, 2, 1, names[8], 15, 0));
  EXPECT_TRUE(text_shown(next, 23, 1, names[29], 15, 0));
  EXPECT_EQ(png_screen(run.dir.file("last.png")).c, next.c);
  EXPECT_TRUE(text_shown(png_screen(run.dir.file("back.png")), 2, 1, names[0], 15, 0));
}

TEST(CommandsRun, StatusWithoutChoiceWaitsForAnyKeyAndGivesThePictureBack) {
  GameRun run;
  run_game(run, minimal_game({}), {kShowPicture, {{"cmd.status", {}}, {"cmd.assignn", {70, 1}}}},
           "wait 1\nshot before.png\nwait 1\nshot status.png\nkey x\nshot after.png\nwait 1\n", 4);
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_EQ(run.var(70), 1);
  EXPECT_TRUE(is(run.shot("status.png"), 100, 60, 0));  // the text screen over the picture
  EXPECT_EQ(run.shot("after.png").rgb, run.shot("before.png").rgb);
}

TEST(CommandsRun, RestartWithEnterStartsAgainWithFlag6AndEscGoesOn) {
  for (const char* answer : {"ENTER", "ESC"}) {
    SCOPED_TRACE(answer);
    const bool enter = std::string(answer) == "ENTER";
    GameRun run;
    auto mark_restart = [](LogicBuilder& b) {
      b.if_({test("isset", {6})}).cmd("cmd.assignn", {80, 1}).cmd("cmd.assignv", {82, 60});
      b.cmd("cmd.assignn", {60, 50}).end_if();  // past the phase that restarts
    };
    GameSpec spec = minimal_game({});
    spec_put(spec, ResType::view, 1, described_view("a view"));
    run_game(run, spec,
             {{{"cmd.assignn", {81, 5}}, {"cmd.set", {100}}, {"cmd.get", {0}},
               {"cmd.load.view", {1}}, {"cmd.restart.game", {}}, {"cmd.assignn", {83, 1}}}},
             std::string("wait 1\nkey ") + answer + "\nwait 3\nstate end\nquit\n", 10, {}, mark_restart);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    // The question, wrapped at the window's 30 columns, asked once.
    const std::string question =
        "window: Press ENTER to restart the\\ngame.\\n\\nPress ESC to continue this\\ngame.\n";
    const size_t at = run.result.err.find(question);
    ASSERT_NE(at, std::string::npos) << run.result.err;
    EXPECT_EQ(run.result.err.find(question, at + 1), std::string::npos) << run.result.err;
    const nlohmann::json& s = run.state;
    if (enter) {
      EXPECT_EQ(run.var(80), 1);   // logic 0 ran again with flag 6 set ...
      EXPECT_EQ(run.var(82), 0);   // ... before its counter began again
      EXPECT_EQ(run.var(81), 0);   // variables and flags as at start-up
      EXPECT_EQ(run.var(83), 0);   // the logic stopped at the restart
      EXPECT_EQ(s.at("flags").at(100), 0);
      EXPECT_EQ(s.at("flags").at(6), 0);  // reset again at the end of that cycle
      EXPECT_EQ(s.at("flags").at(9), 1);  // sound on
      EXPECT_EQ(s.at("vars").at(24), 41);
      EXPECT_EQ(s.at("loaded").at("view"), nlohmann::json::array());
    } else {
      EXPECT_EQ(run.var(80), 0);
      EXPECT_EQ(run.var(81), 5);
      EXPECT_EQ(run.var(83), 1);
      EXPECT_EQ(s.at("flags").at(100), 1);
    }
  }
}

TEST(CommandsRun, ShowObjShowsTheCelAndDescriptionThenTheScreenAsBefore) {
  GameSpec spec = minimal_game({});
  spec_put(spec, ResType::view, 3, described_view("A brass lamp, %v3 years old."));
  GameRun run;
  run_game(run, spec, {kShowPicture, {{"cmd.assignn", {3, 40}}, {"cmd.assignn", {90, 3}}, {"cmd.show.obj.v", {90}}}},
           "wait 1\nshot before.png\nwait 1\nshot open.png\nkey ENTER\nshot after.png\nwait 1\nstate end\nquit\n",
           6);
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_TRUE(run.has("window: A brass lamp, 40 years old.\n")) << run.result.err;
  const PngImage open = run.shot("open.png");
  ASSERT_EQ(open.width, kScreenWidth);
  EXPECT_TRUE(is(open, 150, 167, 1));   // bottom-left of the cel: column 75, row 167
  EXPECT_TRUE(is(open, 169, 148, 1));   // its top-right: column 84, row 148
  EXPECT_FALSE(is(open, 148, 167, 1));
  EXPECT_FALSE(is(open, 150, 146, 1));
  EXPECT_EQ(run.shot("after.png").rgb, run.shot("before.png").rgb);
  EXPECT_EQ(run.state.at("loaded").at("view"), nlohmann::json::array());  // loaded here, discarded
}

TEST(CommandsRun, ShakeAndThePriorityScreenLeaveTheScreenExactlyAsBefore) {
  GameRun run;
  run_game(run, minimal_game({}),
           {kShowPicture, {{"cmd.shake.screen", {3}}}, {{"cmd.show.priority.screen", {}}}},
           "wait 1\nshot before.png\nwait 1\nshot shaken.png\nwait 1\nshot priority.png\nkey SPACE\n"
           "shot after.png\nwait 1\n",
           6);
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  const PngImage before = run.shot("before.png"), priority = run.shot("priority.png");
  ASSERT_EQ(before.width, kScreenWidth);
  EXPECT_EQ(run.shot("shaken.png").rgb, before.rgb);
  EXPECT_EQ(run.shot("after.png").rgb, before.rgb);
  // The picture is white of priority 4 above its green line and brush of priority 4 too:
  // the priority screen shows colour 4 where the picture shows white.
  EXPECT_TRUE(is(before, 20, 20, 15));
  EXPECT_TRUE(is(priority, 20, 20, 4));
}

// The priority screen shows the picture's priority plane: a drawn object stands in it as
// the band of its own priority where it is in front, never in its own colours, and the
// picture's bands stay where the object is behind them.
TEST(CommandsRun, ThePriorityScreenShowsObjectsAsTheirPriorityBand) {
  GameSpec spec = minimal_game({});
  spec_put(spec, ResType::view, 3, described_view("a post"));
  GameRun run;
  run_game(run, spec,
           {kShowPicture,
            {{"cmd.load.view", {3}}, {"cmd.animate.object", {1}}, {"cmd.set.view", {1, 3}},
             {"cmd.position", {1, 30, 120}}, {"cmd.set.priority", {1, 9}}, {"cmd.draw", {1}}},
            {{"cmd.show.priority.screen", {}}}},
           "wait 2\nshot before.png\nwait 1\nshot priority.png\nkey SPACE\nwait 1\n", 6);
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  const PngImage before = run.shot("before.png"), priority = run.shot("priority.png");
  ASSERT_EQ(priority.width, kScreenWidth);
  EXPECT_TRUE(is(before, 70, 110, 1));     // the post in its own colour on the screen
  EXPECT_TRUE(is(priority, 70, 110, 9));   // its band on the priority screen
  EXPECT_TRUE(is(priority, 60, 101, 9));   // its top-left pixel
  EXPECT_TRUE(is(priority, 58, 110, 4));   // the picture's own priority beside it
  EXPECT_TRUE(is(priority, 70, 100, 4));
}

TEST(CommandsRun, InformationWindowsTellTheObjectTheVersionAndTheMemory) {
  GameSpec spec = minimal_game({});
  const std::vector<uint8_t> view = described_view("a lamp");
  spec_put(spec, ResType::view, 3, view);
  const std::vector<uint8_t> sound = sound_resource({{{{30, 254, 0}, {30, 127, 3}}, {}, {}, {}}});
  spec_put(spec, ResType::sound, 2, sound);
  GameRun run;
  run_game(run, spec,
           {{{"cmd.animate.object", {0}}, {"cmd.position", {0, 30, 120}}, {"cmd.step.size", {0, 61}},
             {"cmd.assignn", {90, 0}}, {"cmd.obj.status.v", {90}}, {"cmd.version", {}},
             {"cmd.load.view", {3}}, {"cmd.load.sound", {2}}, {"cmd.show.mem", {}}}},
           "wait 1\nkey ENTER\nkey ENTER\nkey ENTER\nwait 1\n", 3, {}, [](LogicBuilder& b) {
             b.cmd("cmd.assignn", {61, 2});
           });
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_TRUE(run.has("window: Object 0:\\nx: 30  y: 120\\nsize: 0 x 0  priority: 0\\nstep size: 2  "))
      << run.result.err;
  EXPECT_TRUE(run.has("window: Tarnwick ")) << run.result.err;
  EXPECT_TRUE(run.has("\\nviews: " + std::to_string(view.size()) + " bytes\\n")) << run.result.err;
  EXPECT_TRUE(run.has("\\npictures: 0 bytes\\n")) << run.result.err;
  EXPECT_TRUE(run.has("\\nsounds: " + std::to_string(sound.size()) + " bytes\\n")) << run.result.err;
}

TEST(CommandsRun, LogAppendsALineToLogTxtInTheSaveFolder) {
  GameRun run;
  run_game(run, minimal_game({}), {{{"cmd.assignn", {3, 7}}, {"cmd.log", {1}}}, {{"cmd.log", {2}}}},
           "wait 3\n", 3, {"Score %v3\nnow", "Second"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_EQ(run.state.at("save_dir"), run.saves.path());
  std::ifstream in(run.saves.file("log.txt"));
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "room 0, line \"\": Score 7 now\nroom 0, line \"\": Second\n");
  EXPECT_TRUE(run.dir.read("log.txt").empty());  // never the game directory
}

TEST(CommandsRun, TraceWritesEachCommandAndTestWithItsResult) {
  GameRun run;
  // In logic 0: 0000 increment(v60), 0002 if (equal.n(v60, 1)) {, 0009 trace.on, ...
  run_game(run, minimal_game({}),
           {{{"cmd.trace.on", {}}, {"cmd.assignn", {30, 5}}, {"cmd.trace.info", {0, 20, 3}}}},
           "wait 2\nshot traced.png\nwait 1\n", 4);
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_FALSE(run.has("trace: logic 0 0009  cmd.trace.on()")) << run.result.err;  // before it
  EXPECT_TRUE(run.has("trace: logic 0 000a  cmd.assignn(v30, 5)\n")) << run.result.err;
  EXPECT_TRUE(run.has("trace: logic 0 000d  cmd.trace.info(0, 20, 3)\n")) << run.result.err;
  // The next cycle: the counter and the condition, false now.
  EXPECT_TRUE(run.has("trace: logic 0 0000  cmd.increment(v60)\n")) << run.result.err;
  EXPECT_TRUE(run.has("trace: logic 0 0003  equal.n(v60, 1) = false\n")) << run.result.err;
  // Rows 20 to 22 hold the trace window: the last lines, black on white.
  const PngImage traced = run.shot("traced.png");
  ASSERT_EQ(traced.width, kScreenWidth);
  EXPECT_TRUE(is(traced, 316, 20 * 8 + 1, 15));
  EXPECT_TRUE(is(traced, 316, 22 * 8 + 6, 15));
}
}  // namespace
