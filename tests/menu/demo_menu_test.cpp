// The demo game's own menus: every drop-down's box holds every one of its items.
#include <gtest/gtest.h>

#include "run/run.h"
#include "core/game.h"
#include "menu/menu.h"
#include "platform/headless/headless_platform.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

// A box is as wide as its menu's first item; an item longer than that would stick out past
// the border, and one in another column would stand beside the box.
TEST(DemoMenu, EveryItemFitsItsDropDownBox) {
  TempDir dir;
  const std::string game = dir.file("game");
  const ProcessResult build =
      run_process({TARNWICK_BUILD_BIN, std::string(TARNWICK_SOURCE_DIR) + "/games/demo", game});
  ASSERT_EQ(build.status, 0) << build.err;
  HeadlessPlatform platform;
  Settings s;
  s.game_dir = game;
  s.cycle_limit = 3;
  Game g(platform, s);
  testing::internal::CaptureStdout();
  ASSERT_EQ(program_run(g), 0);
  testing::internal::GetCapturedStdout();
  ASSERT_FALSE(g.menu.menus.empty());
  for (const Menu& m : g.menu.menus) {
    ASSERT_FALSE(m.items.empty()) << m.text;
    const MenuBox box = menu_box(g, m);
    for (const MenuItem& it : m.items) {
      EXPECT_EQ(it.col, m.items[0].col) << m.text << ": " << it.text;
      EXPECT_LE(4 * int(it.text.size()) + 8, int(box.width)) << m.text << ": " << it.text;
    }
  }
}

}  // namespace
