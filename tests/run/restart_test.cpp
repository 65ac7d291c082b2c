// restart.game in-process: after ENTER the game is as at start-up, logic 0 included.
#include <gtest/gtest.h>

#include "bytecode/logic_builder.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "run/run.h"
#include "save/save.h"
#include "screen/screen.h"
#include "support/test_game.h"

namespace {
struct RestartRun {
  HeadlessPlatform platform;
  TempDir dir;
  std::unique_ptr<Game> g;
  int run(const LogicBuilder& logic0, const std::string& script, uint64_t cycles) {
    GameSpec spec = minimal_game({});
    spec_put(spec, ResType::logic, 0, logic0.resource(spec.key));
    std::string error;
    EXPECT_TRUE(platform.set_script_text(script, error)) << error;
    Settings s;
    s.game_dir = make_game(dir, spec);
    s.cycle_limit = cycles;
    g = std::make_unique<Game>(platform, s);
    testing::internal::CaptureStdout();
    const int status = program_run(*g);
    testing::internal::GetCapturedStdout();
    return status;
  }
};

// The first runs set up what a game sets up at its start (a string, a key binding, the
// status line, input, the script log's size, a scan start), the player types, and a
// later run restarts.
// Logic 0 runs again from its very top; the string and the typed line are gone; what a game
// skips setting up again when flag 6 is set (the binding, the status line, input) stays,
// and the status line stands on the cleared screen.
TEST(Restart, EnterRunsLogic0FromTheTopWithTheStringsEmptyAndTheBindingsKept) {
  LogicBuilder b;
  const uint8_t name = b.message("Gwen");
  b.if_({test("isset", {6})}).cmd("cmd.assignn", {90, 1}).end_if();  // only at the top
  b.if_({not_(test("isset", {200})), test("equal.n", {90, 0})}).cmd("cmd.set", {200});
  b.cmd("cmd.set.string", {1, name}).cmd("cmd.set.key", {'z', 0, 5});
  b.cmd("cmd.status.line.on").cmd("cmd.accept.input").cmd("cmd.script.size", {90});
  b.cmd("cmd.new.room", {0});  // the script log records from here on
  b.end_if();
  b.if_({test("equal.n", {90, 0}), test("equal.n", {61, 0})});
  b.cmd("cmd.load.logics", {0}).cmd("cmd.set.scan.start").end_if();
  b.cmd("cmd.increment", {61});
  b.if_({test("equal.n", {61, 2}), test("equal.n", {90, 0})}).cmd("cmd.restart.game").end_if();
  b.ret();
  RestartRun r;
  ASSERT_EQ(r.run(b, "wait 1\ntype xy\nwait 5\nkey ENTER\nwait 2\n", 4), 0);
  Game& g = *r.g;
  EXPECT_EQ(int(g.state.vars[90]), 1);  // logic 0 ran from its top, with flag 6 set
  EXPECT_EQ(int(g.state.vars[61]), 3);  // in that same cycle and the two after it
  EXPECT_EQ(g.logic.head->scan_start, g.logic.head->code);
  EXPECT_EQ(g.state.strings[1][0], '\0');
  EXPECT_EQ(g.input.line.input_len, 0);
  EXPECT_EQ(g.input.line.text[0], '\0');
  EXPECT_EQ(g.input.key_map[0].key, 'z');
  EXPECT_EQ(g.input.key_map[0].controller, 5);
  EXPECT_EQ(g.menu.status_on, 1);
  EXPECT_EQ(g.logic.script.size, 90);  // set up once, like the layout
  EXPECT_EQ(g.logic.script.count, 0);
  EXPECT_EQ(g.logic.script.largest, 0);
  EXPECT_FALSE(g.logic.script.recording);  // until the first room change
  EXPECT_EQ(g.input.line.input_accepted, 1);
  const ScreenImage screen = surface_snapshot(g);
  const int status_y = g.text.status_row * 8 + 1;
  EXPECT_EQ(screen[size_t(status_y * kScreenWidth + kScreenWidth - 4)], palette[15]);
}

// ESC goes on with the game as it is: the logic carries on after the command. The
// question waits for its answer even where the game asked for its next window not to wait
// (flag 15) or to close by itself (variable 21): no game restarts unasked.
TEST(Restart, EscGoesOnWithTheGameAsItIsWhateverTheWindowSettings) {
  const std::vector<std::pair<const char*, std::vector<int>>> settings = {
      {"cmd.assignn", {62, 0}}, {"cmd.set", {15}}, {"cmd.assignn", {21, 4}}};
  for (const auto& [command, args] : settings) {
    SCOPED_TRACE(std::string(command) + " " + std::to_string(args[0]));
    LogicBuilder b;
    const uint8_t name = b.message("Gwen");
    b.cmd("cmd.increment", {61});
    b.if_({test("equal.n", {61, 1})}).cmd("cmd.set.string", {1, name}).cmd(command, args);
    b.cmd("cmd.restart.game").cmd("cmd.assignn", {62, 1}).end_if().ret();
    RestartRun r;
    ASSERT_EQ(r.run(b, "wait 1\nkey ESC\nwait 2\n", 3), 0);
    EXPECT_EQ(int(r.g->state.vars[61]), 3);
    EXPECT_EQ(int(r.g->state.vars[62]), 1);
    EXPECT_STREQ(r.g->state.strings[1].data(), "Gwen");
  }
}
// A game defines its menu once with item C disabled, disables A and B when the player
// "dies", then restarts; logic 0 then disables B again. The items stand as the menu was
// submitted, with only what logic 0 disabled since: A back on, B and C off; a save made
// after the restart carries that.
TEST(Restart, MenuItemsStandAsSubmittedWithWhatLogic0DisablesAgain) {
  LogicBuilder b;
  const uint8_t file = b.message("File"), a = b.message("A"), bb = b.message("B"), c = b.message("C");
  b.if_({not_(test("isset", {6})), test("equal.n", {62, 0})});  // at game start only
  b.cmd("cmd.set.menu", {file}).cmd("cmd.set.menu.item", {a, 1}).cmd("cmd.set.menu.item", {bb, 2});
  b.cmd("cmd.set.menu.item", {c, 3}).cmd("cmd.disable.item", {3}).cmd("cmd.submit.menu");
  b.end_if();
  b.if_({test("isset", {6})}).cmd("cmd.disable.item", {2}).cmd("cmd.assignn", {62, 1}).end_if();
  b.cmd("cmd.increment", {61});
  b.if_({test("equal.n", {61, 2}), test("equal.n", {62, 0})});
  b.cmd("cmd.disable.item", {1}).cmd("cmd.disable.item", {2}).cmd("cmd.restart.game").end_if();
  b.ret();
  RestartRun r;
  ASSERT_EQ(r.run(b, "wait 5\nkey ENTER\nwait 2\n", 4), 0);
  Game& g = *r.g;
  ASSERT_EQ(int(g.state.vars[61]), 3);  // restarted, then two more cycles
  ASSERT_EQ(g.menu.menus.size(), 1u);
  std::vector<int> enabled;
  for (const MenuItem& it : g.menu.menus[0].items) enabled.push_back(it.enabled);
  EXPECT_EQ(enabled, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(save_capture(g, "").menu_enabled, (std::vector<uint8_t>{1, 0, 0}));
}
}  // namespace
