// The modal menu loop: the bar and the drop-down's box at their places, every key, the
// remembered position, disabled items and their look, controllers past the flags, and
// menus too big for the screen that still leave nothing behind.
#include "menu/menu_fixture.h"
#include "screen/surface_access.h"

namespace {

using MenuSpec = std::vector<std::pair<std::string, std::vector<std::pair<std::string, int>>>>;

class MenuRun : public MenuTest {
 public:
  // The screen rows [y0, y1) outside columns [x0, x1) are as in `before`.
  static bool same_outside(const ColourScreen& s, const ColourScreen& before, int y0, int y1, int x0, int x1) {
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if ((x < x0 || x >= x1) && s.at(x, y) != before.at(x, y)) return false;
    return true;
  }
  int controllers_set() {
    int n = 0;
    for (uint8_t c : g.input.controllers) n += c;
    return n;
  }
};

const MenuSpec kFiveHeadings = {{"Action", {{"Look", 1}}},
                                {"Spin", {{"Left", 2}}},
                                {"Speed", {{"Fast", 3}}},
                                {"Tools list", {{"Hammer", 4}}},
                                {"Help", {{"About game  ", 5}, {"Keys", 6}, {"Credits here, long", 7}}}};

TEST_F(MenuRun, BarAndBoxStandAtTheirPlacesAndClosingPutsThePictureBack) {
  define(kFiveHeadings);
  const ColourScreen before = screen();
  menu_with("key END\nkey ESC\n");
  ASSERT_EQ(pf.before_key.size(), 2u);
  const ColourScreen& s = pf.before_key[1];  // the last heading open
  EXPECT_TRUE(text_shown(s, 0, 0, " Action Spin Speed Tools list ", 0, 15));
  EXPECT_TRUE(text_shown(s, 0, 30, "Help", 15, 0));
  EXPECT_TRUE(text_shown(s, 0, 34, "      ", 0, 15));
  // Items in column 39 - 12 = 27 on rows 2 to 4; the box from picture column 4 * 26 = 104,
  // 4 * 12 + 8 = 56 wide, bottom row 8 * 3 + 23 = 47, 8 * 3 + 16 = 40 high: screen
  // columns 208-319, rows 8-47, with its black frame one picture pixel inside.
  EXPECT_TRUE(text_shown(s, 2, 27, "About game  ", 15, 0));
  EXPECT_TRUE(text_shown(s, 3, 27, "Keys", 0, 15));
  EXPECT_TRUE(text_shown(s, 4, 27, "Credits here,", 0, 15));  // cut at the screen's edge
  EXPECT_TRUE(s.rect_is(208, 8, 320, 9, 15));
  EXPECT_TRUE(s.rect_is(210, 9, 318, 10, 0));
  EXPECT_TRUE(s.rect_is(210, 46, 318, 47, 0));
  EXPECT_TRUE(s.rect_is(208, 47, 320, 48, 15));
  EXPECT_TRUE(s.rect_is(210, 10, 212, 46, 0));
  EXPECT_TRUE(s.rect_is(316, 10, 318, 32, 0));  // row 4's long item covers it below
  EXPECT_TRUE(s.rect_is(316, 40, 318, 46, 0));
  EXPECT_TRUE(s.rect_is(208, 9, 210, 47, 15));
  EXPECT_TRUE(s.rect_is(318, 9, 320, 32, 15));
  EXPECT_TRUE(s.rect_is(216, 40, 312, 46, 15));  // the long item did not wrap to row 5
  EXPECT_TRUE(same_outside(s, before, 8, kScreenHeight, 208, 320));
  // The first heading's box as it opened: one item in column 1, box columns 0-55.
  EXPECT_TRUE(text_shown(pf.before_key[0], 0, 1, "Action", 15, 0));
  EXPECT_TRUE(text_shown(pf.before_key[0], 2, 1, "Look", 15, 0));
  EXPECT_TRUE(pf.before_key[0].rect_is(0, 8, 48, 9, 15));
  EXPECT_TRUE(same_outside(pf.before_key[0], before, 8, kScreenHeight, 0, 48));

  // The bar lay over the picture's first rows: they come back with the rest.
  EXPECT_TRUE(screen().rows_equal(before, 0, kScreenHeight));
  EXPECT_EQ(g.menu.menu_requested, 0);
}

// After the menu the bar's row shows what it showed before: the status line where it
// stands on row 0, the picture where the picture reaches row 0, and black otherwise,
// wherever the status line stands and whether or not it is on.
TEST_F(MenuRun, TheBarsRowComesBackInEveryLayout) {
  struct Case {
    uint8_t picture_row, status_row;
    bool status_on;
  };
  for (const Case& c : {Case{0, 21, false}, Case{0, 21, true}, Case{0, 0, true}, Case{1, 0, true},
                        Case{1, 0, false}, Case{1, 21, true}, Case{2, 23, true}}) {
    SCOPED_TRACE(testing::Message() << "picture row " << int(c.picture_row) << ", status row "
                                    << int(c.status_row) << (c.status_on ? ", on" : ", off"));
    g.menu = MenuState{};
    run(LogicBuilder().cmd("cmd.config.screen", {c.picture_row, 22, c.status_row}));
    surface_clear(g);
    picture_show(g);
    run(LogicBuilder().cmd(c.status_on ? "cmd.status.line.on" : "cmd.status.line.off"));
    define(kFiveHeadings);
    const ColourScreen before = screen();
    menu_with("key RIGHT\nkey END\nkey ESC\n");
    EXPECT_TRUE(screen().rows_equal(before, 0, kScreenHeight));
  }
}

const MenuSpec kNavigation = {{"A1", {{"a", 1}, {"b", 2}, {"c", 3}}},
                              {"None", {}},
                              {"B2", {{"d", 4}, {"e", 5}}},
                              {"C3", {{"f", 6}}}};

TEST_F(MenuRun, KeysMoveThroughHeadingsAndItems) {
  struct Case {
    const char* keys;
    size_t menu, item;
    int controller;  // fired by ENTER, or -1
  };
  const Case cases[] = {
      {"RIGHT", 2, 0, -1},               // past the heading without items
      {"LEFT", 3, 0, -1},                // around the ring
      {"RIGHT RIGHT RIGHT", 0, 0, -1},   // last with items to first
      {"RIGHT LEFT", 0, 0, -1},
      {"UP", 0, 2, -1},                  // first item to last
      {"DOWN DOWN DOWN", 0, 0, -1},
      {"PGDN", 0, 2, -1},
      {"PGDN PGUP", 0, 0, -1},
      {"END", 3, 0, -1},
      {"END HOME", 0, 0, -1},
      {"DOWN RIGHT LEFT", 0, 1, -1},     // each heading keeps its item
      {"RIGHT DOWN ENTER", 2, 1, 5},
      {"a SPACE TAB KP5 ENTER", 0, 0, 1},  // other keys do nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    g.menu = MenuState{};
    define(kNavigation);
    std::string lines;
    const std::string keys = c.keys;
    for (size_t at = 0, end; at < keys.size(); at = end + 1) {
      end = std::min(keys.find(' ', at), keys.size());
      lines += "key " + keys.substr(at, end - at) + "\n";
    }
    if (c.controller < 0) lines += "key ESC\n";
    menu_with(lines);
    EXPECT_EQ(g.menu.menu, c.menu);
    EXPECT_EQ(g.menu.item, c.item);
    if (c.controller >= 0) {
      EXPECT_EQ(g.input.controllers[size_t(c.controller)], 1);
    }
    EXPECT_EQ(controllers_set(), c.controller >= 0 ? 1 : 0);
    EXPECT_EQ(g.menu.menu_requested, 0);
  }
}

TEST_F(MenuRun, OpeningAgainStartsWhereItWasLeft) {
  define(kNavigation);
  menu_with("key RIGHT\nkey DOWN\nkey ESC\n");
  pf.before_key.clear();
  menu_with("key ESC\n");
  ASSERT_EQ(pf.before_key.size(), 1u);
  EXPECT_TRUE(text_shown(pf.before_key[0], 0, 9, "B2", 15, 0));
  EXPECT_TRUE(text_shown(pf.before_key[0], 2, 9, "d", 0, 15));
  EXPECT_TRUE(text_shown(pf.before_key[0], 3, 9, "e", 15, 0));
}

// Home and End land on headings without looking at their items; there nothing is
// highlighted and the item keys and ENTER do nothing until a heading with items is chosen.
TEST_F(MenuRun, HomeAndEndOnAHeadingWithoutItems) {
  define({{"Zero", {}}, {"One", {{"x", 1}}}, {"Last", {}}});
  const ColourScreen before = screen();
  menu_with("key ENTER\nkey UP\nkey DOWN\nkey PGUP\nkey PGDN\nkey END\nkey ENTER\nkey RIGHT\nkey ESC\n");
  EXPECT_EQ(controllers_set(), 0);
  EXPECT_EQ(g.menu.menu, 1u);
  EXPECT_EQ(g.menu.item, 0u);
  ASSERT_EQ(pf.before_key.size(), 9u);
  for (size_t k : {0u, 5u}) {  // on "Zero": the heading highlighted, no box
    EXPECT_TRUE(text_shown(pf.before_key[k], 0, 1, "Zero", 15, 0));
    EXPECT_TRUE(pf.before_key[k].rows_equal(before, 8, kScreenHeight));
  }
  EXPECT_TRUE(text_shown(pf.before_key[7], 0, 10, "Last", 15, 0));
  EXPECT_TRUE(text_shown(pf.before_key[8], 2, 6, "x", 15, 0));
}

// A menu opened before the definition is submitted, then items added to the last heading:
// the next opening starts on the last item defined, and its keys work.
TEST_F(MenuRun, ItemsAddedAfterAnEarlyOpeningCanBeChosen) {
  run(LogicBuilder()
          .cmd("cmd.set.menu", {1})
          .cmd("cmd.set.menu.item", {2, 1})
          .cmd("cmd.set.menu", {3})
          .cmd("cmd.set.menu.item", {4, 2}),
      {"A", "a", "B", "b"});
  menu_with("key LEFT\nkey ESC\n");
  EXPECT_EQ(g.menu.menu, 0u);
  run(LogicBuilder().cmd("cmd.set.menu.item", {1, 3}).cmd("cmd.set.menu.item", {2, 4}), {"c", "d"});
  menu_with("key ENTER\nkey ESC\n");
  EXPECT_EQ(g.input.controllers[4], 1);
  EXPECT_EQ(controllers_set(), 1);
  EXPECT_EQ(g.menu.menus[1].items.size(), 3u);
}

// With no heading that has items, Left and Right find no other heading to go to: the
// menu stays on the one it opened on until ESC.
TEST_F(MenuRun, WithoutAnyItemsLeftAndRightStayPut) {
  define({{"Zero", {}}, {"One", {}}});
  const ColourScreen before = screen();
  menu_with("key RIGHT\nkey LEFT\nkey ENTER\nkey DOWN\nkey ESC\n");
  ASSERT_EQ(pf.before_key.size(), 5u);
  for (const ColourScreen& s : pf.before_key) EXPECT_TRUE(text_shown(s, 0, 1, "Zero", 15, 0));
  EXPECT_EQ(g.menu.menu, 0u);
  EXPECT_EQ(controllers_set(), 0);
  EXPECT_TRUE(screen().rows_equal(before, 0, kScreenHeight));
}

TEST_F(MenuRun, DisabledItemsLookGreyAndEnterOnThemKeepsTheMenuOpen) {
  define({{"Game", {{"Save", 1}, {"Quit", 2}}}});
  run(LogicBuilder().cmd("cmd.disable.item", {2}));
  menu_with("key DOWN\nkey ENTER\nkey ESC\n");
  EXPECT_EQ(controllers_set(), 0);
  ASSERT_EQ(pf.before_key.size(), 3u);
  EXPECT_TRUE(text_shown(pf.before_key[0], 2, 1, "Save", 15, 0));
  EXPECT_TRUE(text_shown(pf.before_key[0], 3, 1, "Quit", 8, 15));  // grey on white
  EXPECT_TRUE(text_shown(pf.before_key[1], 2, 1, "Save", 0, 15));
  EXPECT_TRUE(text_shown(pf.before_key[1], 3, 1, "Quit", 8, 0));   // highlighted: grey on black
  EXPECT_EQ(pf.before_key[2].c, pf.before_key[1].c);              // ENTER changed nothing
  run(LogicBuilder().cmd("cmd.enable.item", {2}));
  menu_with("key ENTER\n");
  EXPECT_EQ(g.input.controllers[2], 1);
}

TEST_F(MenuRun, ControllersPastTheFlagsAreChosenWithoutEffect) {
  define({{"Game", {{"Far", 200}, {"Near", 49}}}});
  menu_with("key ENTER\n");
  EXPECT_EQ(controllers_set(), 0);
  EXPECT_EQ(g.menu.menu_requested, 0);
  EXPECT_TRUE(pf.guards_intact());
  menu_with("key DOWN\nkey ENTER\n");
  EXPECT_EQ(g.input.controllers[49], 1);
}

// Whatever a menu would draw where closing cannot copy the picture back (below or above
// the picture, past the screen's edges) is left out, so the screen comes back whole.
TEST_F(MenuRun, MenusTooBigForTheScreenLeaveNothingBehind) {
  MenuSpec many = {{"Many", {}}};
  for (int i = 0; i < 30; ++i) many[0].second.push_back({"item " + std::to_string(i), i});
  const MenuSpec wide = {{std::string(60, 'h'), {{std::string(45, 'w'), 1}, {"x", 2}}}, {"Gone", {{"y", 3}}}};
  struct Case {
    const char* name;
    const MenuSpec* menus;
    uint8_t picture_row;
  };
  for (const Case& c : {Case{"many items", &many, 0}, Case{"many items, picture row 2", &many, 2},
                        Case{"wide texts", &wide, 1}, Case{"picture row 4", &kNavigation, 4}}) {
    SCOPED_TRACE(c.name);
    g.menu = MenuState{};
    pf.before_key.clear();
    run(LogicBuilder().cmd("cmd.config.screen", {c.picture_row, 22, 24}));
    picture_show(g);
    define(*c.menus);
    const ColourScreen before = screen();
    menu_with("key DOWN\nkey PGDN\nkey RIGHT\nkey ESC\n");
    EXPECT_TRUE(pf.guards_intact());
    const int top = 8 * c.picture_row, bottom = top + kPicHeight;  // the picture's rows
    for (const ColourScreen& s : pf.before_key) {
      EXPECT_TRUE(s.rows_equal(before, 8, std::max(top, 8)));
      EXPECT_TRUE(s.rows_equal(before, bottom, kScreenHeight));
    }
    EXPECT_TRUE(screen().rows_equal(before, 8, kScreenHeight));
  }
}

// Layout rows past the screen, headings past the bar's end and empty texts: nothing is
// drawn outside the surface, and the screen comes back as it was.
TEST_F(MenuRun, LayoutsAndTextsPastTheScreenStayInsideIt) {
  MenuSpec far = {{"", {{"", 1}}}, {std::string(37, 'h'), {{"abc", 2}}}, {"Past", {{"xy", 3}, {"z", 4}}}};
  for (uint8_t picture_row : {0, 30, 255}) {
    SCOPED_TRACE(int(picture_row));
    g.menu = MenuState{};
    run(LogicBuilder().cmd("cmd.config.screen", {picture_row, 200, 250}).cmd("cmd.status.line.on"));
    surface_clear(g);
    picture_show(g);
    define(far);
    EXPECT_EQ(g.menu.menus[2].col, 40);
    EXPECT_EQ(g.menu.menus[2].items[0].col, 37);
    const ColourScreen before = screen();
    menu_with("key END\nkey DOWN\nkey LEFT\nkey LEFT\nkey UP\nkey ESC\n");
    EXPECT_TRUE(pf.guards_intact());
    EXPECT_EQ(g.menu.menu, 0u);
    EXPECT_TRUE(screen().rows_equal(before, 0, kScreenHeight));
  }
}

TEST_F(MenuRun, TheCursorAttributeAndStatusLineComeBack) {
  run(LogicBuilder().cmd("cmd.config.screen", {1, 22, 0}).cmd("cmd.status.line.on"));
  define(kNavigation);
  cursor_set(g, 10, 5);
  attrib_set(g, 4, 0);
  const TextAttrib a = g.text.attrib;
  menu_with("key RIGHT\nkey ESC\n");
  EXPECT_TRUE(text_shown(screen(), 0, 0, " Score:0 of 0 ", 0, 15));
  EXPECT_EQ(cursor_get(g).row, 10);
  EXPECT_EQ(cursor_get(g).col, 5);
  EXPECT_EQ(g.text.attrib.attr, a.attr);
  EXPECT_EQ(g.text.cursor_depth, 0);
  EXPECT_EQ(g.text.attrib_depth, 0);
}

TEST_F(MenuRun, InTextModeTheNormalStyleIsBlackOnBlack) {
  run(LogicBuilder().cmd("cmd.text.screen"));
  define(kNavigation);
  menu_with("key ESC\n");
  ASSERT_EQ(pf.before_key.size(), 1u);
  EXPECT_TRUE(text_shown(pf.before_key[0], 0, 1, "A1", 15, 0));
  EXPECT_TRUE(pf.before_key[0].rect_is(24, 0, kScreenWidth, 8, 0));  // the other headings
  EXPECT_TRUE(pf.before_key[0].rect_is(8, 24, 16, 32, 0));           // item b
}

// The text screen has no picture under it: what the menu covered comes back as it was,
// text and colours, and no part of the picture shows through. The status line is not
// drawn onto the text screen.
TEST_F(MenuRun, OnTheTextScreenClosingPutsBackTheTextScreen) {
  for (bool status_on : {false, true}) {
    SCOPED_TRACE(status_on ? "status line on" : "status line off");
    g.menu = MenuState{};
    pf.before_key.clear();
    run(LogicBuilder()
            .cmd("cmd.config.screen", {1, 22, 0})
            .cmd(status_on ? "cmd.status.line.on" : "cmd.status.line.off")
            .cmd("cmd.set.text.attrib", {14, 1})
            .cmd("cmd.text.screen")
            .cmd("cmd.display", {0, 2, 1})
            .cmd("cmd.display", {3, 0, 2})
            .cmd("cmd.display", {6, 26, 1}),
        {"Title of the game", "Press a key to go on"});
    define(kFiveHeadings);
    const ColourScreen before = screen();
    ASSERT_TRUE(text_shown(before, 0, 2, "Title", 14, 7));
    menu_with("key RIGHT\nkey DOWN\nkey END\nkey HOME\nkey ESC\n");
    ASSERT_EQ(pf.before_key.size(), 5u);
    EXPECT_TRUE(screen().rows_equal(before, 0, kScreenHeight));
    run(LogicBuilder().cmd("cmd.graphics"));
  }
}

// A message window left up (no wait) under a drop-down is whole again when the menu
// closes, and closing the window later still puts the picture back.
TEST_F(MenuRun, AWindowLeftUpIsWholeAfterTheMenu) {
  run(LogicBuilder().cmd("cmd.config.screen", {1, 22, 0}));
  surface_clear(g);
  picture_show(g);
  const ColourScreen picture = screen();
  MenuSpec tall = {{"Game", {}}};
  for (int i = 0; i < 14; ++i) tall[0].second.push_back({"a long item, line " + std::to_string(i), i});
  define(tall);
  run(LogicBuilder().cmd("cmd.set", {kFlagNoWait}).cmd("cmd.print", {1}), {"A window that stays up while the game goes on"});
  ASSERT_EQ(g.text.window_shown, 1);
  const ColourScreen before = screen();
  menu_with("key DOWN\nkey ESC\n");
  ASSERT_EQ(pf.before_key.size(), 2u);
  EXPECT_FALSE(pf.before_key[1].rows_equal(before, 8, 176));  // the drop-down covered it
  EXPECT_TRUE(screen().rows_equal(before, 0, kScreenHeight));
  run(LogicBuilder().cmd("cmd.close.window"));
  EXPECT_TRUE(screen().rows_equal(picture, 8, kScreenHeight));
}

// A probe whose queue stays empty for a while before the script's keys arrive.
class SlowKeys : public MenuProbe {
 public:
  void delay(uint32_t ms) override {
    ++sleeps;
    MenuProbe::delay(ms);
  }
  int empty_polls_left = 5, sleeps = 0;

 protected:
  bool event_next(PlatformEvent& e, PollContext context) override {
    if (context == PollContext::modal && empty_polls_left > 0) {
      --empty_polls_left;
      return false;
    }
    return MenuProbe::event_next(e, context);
  }
};

TEST(MenuWait, TheMenuSleepsBetweenEmptyPolls) {
  SlowKeys pf;
  Game g{pf};
  screen_init(g);
  g.menu.menus.push_back(Menu{"Game", 0, 1, 1, {MenuItem{"Quit", 2, 1, 1, 3}}, 0});
  g.menu.menu = g.menu.item = 0;
  g.menu.menu_requested = 1;
  std::string error;
  ASSERT_TRUE(pf.set_script_text("key ENTER\n", error)) << error;
  cycle_input(g);
  EXPECT_EQ(g.input.controllers[3], 1);
  EXPECT_GE(pf.sleeps, 5);
}

}  // namespace
