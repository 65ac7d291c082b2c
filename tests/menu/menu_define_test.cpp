// Building the menus through the executor: heading and item columns and rows, the item
// column pulled left, headings without items, the end of the definition, enabling and
// disabling by controller, the menu request, and texts that outlive their logic.
#include "menu/menu_fixture.h"

namespace {

class MenuDefine : public MenuTest {};

TEST_F(MenuDefine, HeadingsFollowEachOtherAndItemsShareTheirColumn) {
  define({{"Action", {{"Look", 1}}},
          {"Spin", {{"Left", 2}}},
          {"Speed", {{"Fast", 3}}},
          {"Tools list", {{"Hammer", 4}}},
          {"Help", {{"About game  ", 5}, {"Keys", 6}, {"Credits here, long", 7}}}});
  const auto& menus = g.menu.menus;
  ASSERT_EQ(menus.size(), 5u);
  std::vector<int> cols;
  for (const Menu& m : menus) cols.push_back(m.col);
  EXPECT_EQ(cols, (std::vector<int>{1, 8, 13, 19, 30}));
  // The help heading at column 30 with a 12-character first item: 30 + 12 > 38, so the
  // list is pulled left to column 39 - 12; every item keeps that column.
  const Menu& help = menus[4];
  ASSERT_EQ(help.items.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(help.items[i].col, 27);
    EXPECT_EQ(help.items[i].row, 2 + i);
    EXPECT_EQ(help.items[i].controller, 5 + i);
    EXPECT_EQ(help.items[i].enabled, 1);
  }
  EXPECT_EQ(menus[0].items[0].col, 1);  // 1 + 4 fits
  EXPECT_EQ(menus[3].items[0].col, 19);
  EXPECT_EQ(g.menu.menus_submitted, 1);
  EXPECT_EQ(g.menu.menu, 0u);
  EXPECT_EQ(g.menu.item, 0u);
}

TEST_F(MenuDefine, HeadingsWithoutItemsAreDisabledWhenTheNextComesAndOnSubmit) {
  define({{"First", {}}, {"Second", {{"Item", 1}}}, {"Third", {}}});
  EXPECT_EQ(g.menu.menus[0].enabled, 0);
  EXPECT_EQ(g.menu.menus[1].enabled, 1);
  EXPECT_EQ(g.menu.menus[2].enabled, 0);
  EXPECT_EQ(g.menu.item, kNoEntry);  // the first menu has no item to start on
}

TEST_F(MenuDefine, AfterSubmitNothingChangesAndTheArgumentsAreSkipped) {
  define({{"Game", {{"Quit", 1}}}});
  run(LogicBuilder()
          .cmd("cmd.set.menu", {1})
          .cmd("cmd.set.menu.item", {2, 9})
          .cmd("cmd.submit.menu")
          .cmd("cmd.assignn", {50, 77}),
      {"More", "Another"});
  ASSERT_EQ(g.menu.menus.size(), 1u);
  EXPECT_EQ(g.menu.menus[0].items.size(), 1u);
  EXPECT_EQ(g.menu.menus[0].text, "Game");
  EXPECT_EQ(g.state.vars[50], 77);
}

TEST_F(MenuDefine, EnableAndDisableReachEveryItemOfTheController) {
  define({{"One", {{"a", 4}, {"b", 5}}}, {"Two", {{"c", 4}}}});
  run(LogicBuilder().cmd("cmd.disable.item", {4}).cmd("cmd.disable.item", {99}));
  EXPECT_EQ(g.menu.menus[0].items[0].enabled, 0);
  EXPECT_EQ(g.menu.menus[0].items[1].enabled, 1);
  EXPECT_EQ(g.menu.menus[1].items[0].enabled, 0);
  run(LogicBuilder().cmd("cmd.enable.item", {4}));
  EXPECT_EQ(g.menu.menus[0].items[0].enabled, 1);
  EXPECT_EQ(g.menu.menus[1].items[0].enabled, 1);
}

TEST_F(MenuDefine, WithoutMenusTheCommandsDoNothing) {
  run(LogicBuilder()
          .cmd("cmd.set.menu.item", {1, 3})
          .cmd("cmd.enable.item", {3})
          .cmd("cmd.disable.item", {3})
          .cmd("cmd.submit.menu"),
      {"Orphan"});
  EXPECT_TRUE(g.menu.menus.empty());
  // A request with no menu to show ends at once and leaves the screen alone.
  const ColourScreen before = screen();
  menu_with("");
  EXPECT_EQ(g.menu.menu_requested, 0);
  EXPECT_EQ(screen().c, before.c);
}

TEST_F(MenuDefine, MenuInputAsksOnlyWhileFlag14IsSet) {
  define({{"Game", {{"Quit", 1}}}});
  run(LogicBuilder().cmd("cmd.menu.input"));
  EXPECT_EQ(g.menu.menu_requested, 0);
  run(LogicBuilder().cmd("cmd.set", {kFlagMenuInput}).cmd("cmd.menu.input"));
  EXPECT_EQ(g.menu.menu_requested, 1);
}

TEST_F(MenuDefine, TextsStayWhenTheirLogicIsDiscarded) {
  define({{"Game", {{"Quit", 1}}}});
  logics_discard(g);  // the defining logic and its messages are gone
  for (int i = 0; i < 4; ++i) run(LogicBuilder().cmd("cmd.assignn", {60, i}), {"XXXXXXXX", "YYYYYYYY"});
  menu_with("key ESC\n");
  ASSERT_EQ(pf.before_key.size(), 1u);
  EXPECT_TRUE(text_shown(pf.before_key[0], 0, 1, "Game", 15, 0));
  EXPECT_TRUE(text_shown(pf.before_key[0], 2, 1, "Quit", 15, 0));
  EXPECT_EQ(g.menu.menus[0].items[0].text, "Quit");
}

// A first item too long for its place starts in column 0; a text longer than the screen
// is kept whole and cut only when it is drawn.
TEST_F(MenuDefine, ItemsTooLongForTheScreenStartInColumnZero) {
  const std::string wide(45, 'w');
  define({{"Game", {{wide, 1}, {"x", 2}}}});
  EXPECT_EQ(g.menu.menus[0].items[0].col, 0);
  EXPECT_EQ(g.menu.menus[0].items[1].col, 0);
  EXPECT_EQ(g.menu.menus[0].items[0].text, wide);
}

}  // namespace
