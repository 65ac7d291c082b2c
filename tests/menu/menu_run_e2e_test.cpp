// The menu and the status line in a whole headless run: a key bound to cmd.menu.input
// opens the menu, the keys move through it, the chosen controller reaches the scripts in
// the cycle that ran the menu, the position is remembered, a disabled item keeps the menu
// open, and the screenshots show the status line, the bar and the boxes at their places
// and the picture put back.
#include <fstream>
#include <nlohmann/json.hpp>

#include "menu/menu_fixture.h"
#include "support/run_process.h"
#include "support/temp_dir.h"
#include "support/test_game.h"

namespace {

// Picture 1: light blue sky over green grass, crossed by two red diagonals.
std::vector<uint8_t> striped_picture() {
  return {0xF0, 0x02, 0xF6, 0, 70, 159, 70, 0xF8, 80, 120, 0xF0, 0x09, 0xF8, 80, 10,
          0xF0, 0x04, 0xF6, 0, 0, 159, 167, 0xF6, 159, 0, 0, 167, 0xFF};
}

constexpr int kMenuKey = 20, kStatusOffKey = 21;  // controllers of F1 and F2

// Logic 0: the first cycle shows the picture, defines the menus and binds the keys; the
// second changes the score and the sound flag, which the main cycle shows on the status
// line. F1 asks for the menu (v70 = the cycle); controller 7 counts in v72 and keeps in
// v71 how many cycles after the request it came.
LogicBuilder menu_game_logic() {
  LogicBuilder b;
  b.cmd("cmd.increment", {60});
  b.if_({test("equal.n", {60, 1})});
  b.cmd("cmd.assignn", {61, 1}).cmd("cmd.load.pic", {61}).cmd("cmd.draw.pic", {61}).cmd("cmd.show.pic");
  b.cmd("cmd.set.menu", {1}).cmd("cmd.set.menu.item", {6, 1});
  b.cmd("cmd.set.menu", {2});
  b.cmd("cmd.set.menu", {3}).cmd("cmd.set.menu.item", {7, 6}).cmd("cmd.set.menu.item", {8, 7});
  b.cmd("cmd.set.menu.item", {9, 8});
  b.cmd("cmd.set.menu", {4}).cmd("cmd.set.menu.item", {10, 9});
  b.cmd("cmd.set.menu", {5}).cmd("cmd.set.menu.item", {11, 10}).cmd("cmd.set.menu.item", {12, 11});
  b.cmd("cmd.submit.menu").cmd("cmd.disable.item", {8});
  b.cmd("cmd.set.key", {0, 0x3B, kMenuKey}).cmd("cmd.set.key", {0, 0x3C, kStatusOffKey});
  b.cmd("cmd.set", {kFlagMenuInput});
  b.cmd("cmd.assignn", {kVarMaxScore, 210}).cmd("cmd.status.line.on");
  b.end_if();
  b.if_({test("equal.n", {60, 2})});
  b.cmd("cmd.assignn", {kVarScore, 5}).cmd("cmd.set", {kFlagSound});
  b.end_if();
  b.if_({test("controller", {kMenuKey})}).cmd("cmd.menu.input").cmd("cmd.assignv", {70, 60}).end_if();
  b.if_({test("controller", {7})}).cmd("cmd.assignv", {71, 60}).cmd("cmd.subv", {71, 70}).cmd("cmd.increment", {72}).end_if();
  b.if_({test("controller", {8})}).cmd("cmd.increment", {73}).end_if();
  b.if_({test("controller", {kStatusOffKey})}).cmd("cmd.status.line.off").end_if();
  for (const char* m : {"Action", "Spin", "Speed", "Tools list", "Help", "Look", "Normal", "Fast  ",
                        "Stop  ", "Hammer", "About game  ", "Keys"})
    b.message(m);
  return b;
}

TEST(MenuRunE2E, AChoiceFiresInTheCycleOfTheMenuAndThePictureComesBack) {
  TempDir dir;
  GameSpec spec = minimal_game({});
  spec_put(spec, ResType::logic, 0, menu_game_logic().ret().resource(spec.key));
  spec_put(spec, ResType::picture, 1, striped_picture());
  const std::string game = make_game(dir, spec);
  std::string script;
  for (const std::string line : {"wait 3", "shot status", "key F1", "wait 1", "shot open", "key RIGHT",
                                 "shot speed", "key DOWN", "key ENTER", "wait 2", "shot closed", "key F1",
                                 "wait 1", "shot again", "key DOWN", "key ENTER", "shot still", "key END",
                                 "shot help", "key ESC", "wait 2", "shot after", "key F2", "wait 2",
                                 "shot off"})
    script += (line.rfind("shot ", 0) == 0 ? "shot " + dir.file(line.substr(5) + ".png") : line) + "\n";
  dir.write("script", script);
  const ProcessResult r = run_process(
      {TARNWICK_BIN, "--headless", "--cycles", "20", "--script", dir.file("script"), "--state", dir.file("s.json"), game});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(dir.file("s.json"));
  const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(state.is_discarded());

  // Controller 7 fired once, in the cycle after the one that asked for the menu: the
  // cycle whose input poll ran it. The disabled item's controller never fired.
  EXPECT_EQ(state["vars"][72], 1);
  EXPECT_EQ(state["vars"][71], 1);
  EXPECT_EQ(state["vars"][73], 0);
  EXPECT_EQ(state["flags"][kFlagMenuInput], 1);

  auto shot = [&](const char* name) { return png_screen(dir.file(std::string(name) + ".png")); };
  const ColourScreen status = shot("status");
  // Drawn by the main cycle after the score and the sound flag changed.
  EXPECT_TRUE(text_shown(status, 21, 0, " Score:5 of 210               Sound:on  ", 0, 15));

  const ColourScreen open = shot("open");
  EXPECT_TRUE(text_shown(open, 0, 0, " ", 0, 15));
  EXPECT_TRUE(text_shown(open, 0, 1, "Action", 15, 0));
  EXPECT_TRUE(text_shown(open, 0, 7, " Spin Speed Tools list Help      ", 0, 15));
  EXPECT_TRUE(text_shown(open, 2, 1, "Look", 15, 0));

  const ColourScreen speed = shot("speed");  // Right went past the heading without items
  EXPECT_TRUE(text_shown(speed, 0, 1, "Action Spin ", 0, 15));
  EXPECT_TRUE(text_shown(speed, 0, 13, "Speed", 15, 0));
  EXPECT_TRUE(text_shown(speed, 2, 13, "Normal", 15, 0));
  EXPECT_TRUE(text_shown(speed, 3, 13, "Fast  ", 0, 15));
  EXPECT_TRUE(text_shown(speed, 4, 13, "Stop  ", 8, 15));

  EXPECT_TRUE(shot("closed").rows_equal(status, 8, kScreenHeight));

  const ColourScreen again = shot("again");  // where it was left
  EXPECT_TRUE(text_shown(again, 0, 13, "Speed", 15, 0));
  EXPECT_TRUE(text_shown(again, 2, 13, "Normal", 0, 15));
  EXPECT_TRUE(text_shown(again, 3, 13, "Fast  ", 15, 0));
  const ColourScreen still = shot("still");  // ENTER on the disabled item: still open
  EXPECT_TRUE(text_shown(still, 0, 13, "Speed", 15, 0));
  EXPECT_TRUE(text_shown(still, 3, 13, "Fast  ", 0, 15));
  EXPECT_TRUE(text_shown(still, 4, 13, "Stop  ", 8, 0));

  // The heading at column 30 with a 12-character first item: items in column 27, the
  // box over screen columns 208-319 and rows 8-39 (two items), framed in black.
  const ColourScreen help = shot("help");
  EXPECT_TRUE(text_shown(help, 0, 30, "Help", 15, 0));
  EXPECT_TRUE(text_shown(help, 2, 27, "About game  ", 15, 0));
  EXPECT_TRUE(text_shown(help, 3, 27, "Keys", 0, 15));
  EXPECT_TRUE(help.rect_is(208, 8, 320, 9, 15));
  EXPECT_TRUE(help.rect_is(210, 9, 318, 10, 0));
  EXPECT_TRUE(help.rect_is(210, 38, 318, 39, 0));
  EXPECT_TRUE(help.rect_is(210, 10, 212, 38, 0));
  EXPECT_TRUE(help.rect_is(316, 10, 318, 38, 0));
  EXPECT_TRUE(help.rect_is(208, 39, 320, 40, 15));
  EXPECT_TRUE(help.rows_equal(status, 40, kScreenHeight));

  EXPECT_TRUE(shot("after").rows_equal(status, 8, kScreenHeight));  // pixel for pixel
  const ColourScreen off = shot("off");
  EXPECT_TRUE(off.rect_is(0, 168, kScreenWidth, 176, 0));
  EXPECT_TRUE(off.rows_equal(status, 8, 168));
}

}  // namespace
