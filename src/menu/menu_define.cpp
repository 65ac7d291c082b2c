// Building the menus: headings and items from the logics' messages, the end of the
// definition, enabling and disabling items, and the request that opens the menu.
#include <algorithm>

#include "core/game.h"
#include "menu/menu.h"

namespace {
constexpr int kLastItemCol = 38;  // a drop-down is pulled left to end in this column

// A copy of message n of the running logic; an absent message gives an empty text.
std::string message_copy(Game& g, uint8_t n) {
  const char* text = message_text(g, n);
  return text ? std::string(text) : std::string();
}

// The column every item of a menu shares, fixed by its first item. A first item too long
// for the screen starts in column 0 and is cut at the screen's edge when drawn.
uint16_t item_column(uint16_t heading_col, size_t len) {
  if (heading_col + len <= size_t(kLastItemCol)) return heading_col;
  return uint16_t(std::max<long>(0, long(kLastItemCol + 1) - long(len)));
}

// Every item bound to the controller, in every menu that has items.
void items_enable(Game& g, uint8_t controller, uint16_t enabled) {
  for (Menu& m : g.menu.menus)
    for (MenuItem& it : m.items)
      if (it.controller == controller) it.enabled = enabled;
}
}  // namespace

CodePos cmd_set_menu(Game& g, CodePos ip, ArgMask) {
  std::string text = message_copy(g, code_arg(g, ip, 0));
  MenuState& s = g.menu;
  if (s.menus_submitted) return ip + 1;
  if (s.menus.empty()) s.next_col = 1;
  else if (s.menus.back().items.empty()) s.menus.back().enabled = 0;
  Menu m;
  m.col = s.next_col;
  s.next_col = uint16_t(s.next_col + text.size() + 1);
  m.text = std::move(text);
  s.menus.push_back(std::move(m));
  s.menu = s.menus.size() - 1;
  s.item = kNoEntry;
  s.next_item_row = 1;
  return ip + 1;
}

CodePos cmd_set_menu_item(Game& g, CodePos ip, ArgMask) {
  std::string text = message_copy(g, code_arg(g, ip, 0));
  MenuState& s = g.menu;
  if (s.menus_submitted || s.menus.empty()) return ip + 2;  // no heading to add it to
  Menu& m = s.menus.back();
  if (m.items.empty()) {
    m.selected = 0;
    s.item_col = item_column(m.col, text.size());
  }
  MenuItem it;
  it.text = std::move(text);
  it.row = ++s.next_item_row;  // items stand on rows 2, 3, 4 and so on
  it.col = s.item_col;
  it.controller = code_arg(g, ip, 1);
  m.items.push_back(std::move(it));
  // The building position, even after a menu opened before the submit moved it elsewhere.
  s.menu = s.menus.size() - 1;
  s.item = m.items.size() - 1;
  return ip + 2;
}

CodePos cmd_submit_menu(Game& g, CodePos ip, ArgMask) {
  MenuState& s = g.menu;
  if (!s.menus.empty()) {
    if (s.menus.back().items.empty()) s.menus.back().enabled = 0;
    s.menu = 0;
    s.item = s.menus[0].items.empty() ? kNoEntry : 0;
  }
  if (!s.menus_submitted)
    for (Menu& m : s.menus)
      for (MenuItem& it : m.items) it.enabled_at_submit = it.enabled;
  s.menus_submitted = 1;
  return ip;
}

CodePos cmd_enable_item(Game& g, CodePos ip, ArgMask) {
  items_enable(g, code_arg(g, ip, 0), 1);
  return ip + 1;
}

CodePos cmd_disable_item(Game& g, CodePos ip, ArgMask) {
  items_enable(g, code_arg(g, ip, 0), 0);
  return ip + 1;
}

void menu_items_reset(Game& g) {
  for (Menu& m : g.menu.menus)
    for (MenuItem& it : m.items) it.enabled = it.enabled_at_submit;
}

CodePos cmd_menu_input(Game& g, CodePos ip, ArgMask) {
  if (flag_test(g.state, kFlagMenuInput)) g.menu.menu_requested = 1;
  return ip;
}
