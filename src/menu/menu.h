// Menus and the status line: the menu bar with its drop-downs, the commands that build
// them, the modal menu loop, the score and sound line, and the screens held until a key
// (the inventory, the priorities).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "logic/command.h"
#include "menu/status_line.h"
#include "screen/screen.h"

struct Game;

inline constexpr size_t kNoEntry = SIZE_MAX;  // no current menu or item

// The texts are copies made when the menu is defined, so they outlive the logic that
// held them. Items and headings each form a ring in definition order: the entry after
// the last is the first.
struct MenuItem {
  std::string text;
  uint16_t row = 0, col = 0;
  uint16_t enabled = 1;
  uint16_t controller = 0;
  uint16_t enabled_at_submit = 1;  // what a restart gives back
};

struct Menu {
  std::string text;
  uint16_t row = 0, col = 0;  // row is always 0: the menu bar
  uint16_t enabled = 1;       // 0 once the heading is known to have no items
  std::vector<MenuItem> items;
  size_t selected = 0;  // the item highlighted when the menu opens
};

struct MenuState {
  std::vector<Menu> menus;
  uint16_t menus_submitted = 0;
  uint16_t menu_requested = 0;
  // The building position while menus are defined, then the menu loop's last position.
  size_t menu = kNoEntry, item = kNoEntry;
  uint16_t next_col = 1;       // column of the next heading
  uint16_t next_item_row = 1;  // the next item stands one row below this
  uint16_t item_col = 0;       // column of the items of the menu being filled
  uint16_t status_on = 0;
  // The screen as it was when the menu opened, for closing to put back where copying the
  // picture back would be wrong: on the text screen, and over a message window left up.
  // Empty otherwise, and while the menu is shut.
  ScreenImage screen_under;
};

// A box or region in picture coordinates: bottom-left x and y, width and height.
struct MenuBox {
  uint8_t x = 0, y = 0, width = 0, height = 0;
};

// ---- Building and commands (menu_define.cpp) ----
CodePos cmd_set_menu(Game& g, CodePos ip, ArgMask mask);
CodePos cmd_set_menu_item(Game& g, CodePos ip, ArgMask mask);
CodePos cmd_submit_menu(Game& g, CodePos ip, ArgMask mask);
CodePos cmd_enable_item(Game& g, CodePos ip, ArgMask mask);
CodePos cmd_disable_item(Game& g, CodePos ip, ArgMask mask);
CodePos cmd_menu_input(Game& g, CodePos ip, ArgMask mask);
// On restart: every item enabled or disabled as when the menu was submitted, so that
// logic 0 starts from the menus the game defined rather than from the last run's state.
void menu_items_reset(Game& g);

// ---- Drawing (menu_draw.cpp) ----
// The drop-down's box, cut to the picture so that drawing it and copying the picture
// back stay inside pic_buf; width 0 when the menu has no items or nothing is left.
MenuBox menu_box(const Game& g, const Menu& m);
// What menu_close copies back: the box, widened to items longer than the first.
MenuBox menu_cover(const Game& g, const Menu& m);
void menu_heading_draw(Game& g, const Menu& m, bool highlighted);
// Item i of the menu, if its row lies inside what menu_close copies back.
void menu_item_draw(Game& g, const Menu& m, size_t i, bool highlighted);
void menu_open(Game& g, Menu& m);
void menu_close(Game& g, Menu& m, size_t item);
// The bar's row once the menu is shut: as it was before the menu when the screen was kept,
// else the picture where it reaches row 0 and black elsewhere.
void menu_bar_remove(Game& g);

// ---- The modal loop (menu_run.cpp) ----
// Runs the menu until ENTER on an enabled item (its controller event is queued) or ESC.
void menu_run(Game& g);

// ---- The inventory screen of cmd.status (inventory_screen.cpp) ----
// The carried items on the text screen; with flag 13 set the player chooses one into
// variable 25 (255: none).
void inventory_screen(Game& g);
CommandFn cmd_status;

// ---- show.priority.screen (priority_view.cpp) ----
// Shows the priorities of pic_buf until a key is pressed, then the screen as before; does
// nothing when the screen cannot be read, as it could not be put back.
void priority_screen_show(Game& g);
CommandFn cmd_show_priority_screen;
