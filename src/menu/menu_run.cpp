// The modal menu loop: the menu bar, one drop-down at a time, the keys that move through
// headings and items, and the choice that reaches the scripts as a controller event.
#include <iterator>

#include "core/game.h"
#include "input/events.h"
#include "input/key_codes.h"
#include "menu/menu.h"
#include "text/text.h"

namespace {
constexpr uint8_t kMenuBarRow = 0;

Menu& current(Game& g) { return g.menu.menus[g.menu.menu]; }

// The item keys act only while a drop-down with items is open (Home and End may land on
// a heading without any).
bool item_keys_apply(Game& g) {
  return g.menu.item < current(g).items.size();
}

void item_move(Game& g, size_t to) {
  Menu& m = current(g);
  menu_item_draw(g, m, g.menu.item, false);
  g.menu.item = to;
  menu_item_draw(g, m, to, true);
}

void item_prev(Game& g) {
  const size_t n = current(g).items.size();
  item_move(g, (g.menu.item + n - 1) % n);
}
void item_next(Game& g) { item_move(g, (g.menu.item + 1) % current(g).items.size()); }
void item_first(Game& g) { item_move(g, 0); }
void item_last(Game& g) { item_move(g, current(g).items.size() - 1); }

// Closes the open drop-down and opens heading `to` on its selected item.
void menu_switch(Game& g, size_t to) {
  menu_close(g, current(g), g.menu.item);
  g.menu.menu = to;
  Menu& m = current(g);
  g.menu.item = m.items.empty() ? kNoEntry : m.selected;
  menu_open(g, m);
}

// The next enabled heading `step` places around the ring (step 1 right, n - 1 left);
// the current one when no other is enabled.
size_t enabled_heading(const Game& g, size_t step) {
  const size_t n = g.menu.menus.size();
  for (size_t k = 1, at = g.menu.menu; k <= n; ++k) {
    at = (at + step) % n;
    if (g.menu.menus[at].enabled) return at;
  }
  return g.menu.menu;
}

void heading_right(Game& g) { menu_switch(g, enabled_heading(g, 1)); }
void heading_left(Game& g) { menu_switch(g, enabled_heading(g, g.menu.menus.size() - 1)); }
void heading_first(Game& g) { menu_switch(g, 0); }
void heading_last(Game& g) { menu_switch(g, g.menu.menus.size() - 1); }

struct DirectionKey {
  void (*act)(Game&);
  bool on_item;  // needs a current item
};
// By direction: 1 up, 2 Page Up, 3 right, 4 Page Down, 5 down, 6 End, 7 left, 8 Home.
const DirectionKey kDirectionKeys[9] = {
    {nullptr, false},       {item_prev, true},     {item_first, true},
    {heading_right, false}, {item_last, true},     {item_next, true},
    {heading_last, false},  {heading_left, false}, {heading_first, false},
};

// One event of the loop; true when the menu is finished.
bool menu_event(Game& g, const InputEvent& e) {
  if (e.type == input_type::key) {
    if (e.value == kEsc) return true;
    if (e.value != kEnter || !item_keys_apply(g)) return false;
    const MenuItem& it = current(g).items[g.menu.item];
    if (!it.enabled) return false;  // a disabled item keeps the menu open
    event_push(g, input_type::controller, it.controller);
    return true;
  }
  if (e.type != input_type::direction || e.value >= std::size(kDirectionKeys)) return false;
  const DirectionKey& k = kDirectionKeys[e.value];
  if (k.act && (!k.on_item || item_keys_apply(g))) k.act(g);
  return false;
}
}  // namespace

void menu_run(Game& g) {
  MenuState& s = g.menu;
  if (s.menus.empty()) {  // nothing was defined: there is no menu to show
    s.menu_requested = 0;
    return;
  }
  if (s.menu >= s.menus.size()) s.menu = 0;
  // The current item is highlighted on opening; a menu with items always has one, so
  // that ENTER and the item keys work from the first key on.
  Menu& m = current(g);
  if (s.item < m.items.size()) m.selected = s.item;
  else s.item = m.items.empty() ? kNoEntry : m.selected;
  const bool keep_screen = g.core.text_mode || g.text.window_shown;
  s.screen_under = keep_screen ? surface_snapshot(g) : ScreenImage();
  cursor_push(g);
  attrib_push(g);
  text_line_clear(g, kMenuBarRow, uint8_t(attrib_fill(g, 15)));
  for (const Menu& heading : s.menus) menu_heading_draw(g, heading, false);
  menu_open(g, m);
  while (!menu_event(g, event_wait(g))) {
  }
  menu_close(g, current(g), s.item);
  attrib_pop(g);
  cursor_pop(g);
  // The status line is drawn again where the bar may have covered it, unless the kept
  // screen is back as it was (the status line does not belong on the text screen).
  menu_bar_remove(g);
  if (s.status_on && s.screen_under.empty()) status_line_draw(g);
  s.screen_under = ScreenImage();
  s.menu_requested = 0;
}
