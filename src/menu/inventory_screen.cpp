// status: the inventory screen on the text screen, with the choice of an item when asked.
#include <algorithm>
#include <string>
#include <vector>

#include "core/game.h"
#include "input/events.h"
#include "input/key_codes.h"
#include "menu/menu.h"
#include "resource/inventory.h"
#include "text/text.h"

namespace {
constexpr uint8_t kCarried = 255;
constexpr uint8_t kNoChoice = 255;
constexpr int kFirstRow = 2, kLastRow = kTextRows - 2;  // the bottom row holds the prompt
constexpr int kListRows = kLastRow - kFirstRow + 1;
constexpr int kColumns[2] = {1, 21};
constexpr size_t kColumnWidth = 19;  // a name this long still leaves a blank between columns
constexpr int kItemNumbers = 256;
constexpr const char* kHeading = "You are carrying:";
constexpr const char* kNothing = "nothing";
constexpr const char* kReturnPrompt = "Press a key to return to the game";
constexpr uint16_t kUp = 1, kRight = 3, kDown = 5, kLeft = 7;  // direction values

void text_at(Game& g, int row, int col, const std::string& text) {
  cursor_set(g, uint8_t(row), uint8_t(col));
  for (char c : text) char_put(g, uint8_t(c));
}

void centred(Game& g, int row, const std::string& text) {
  text_at(g, row, (kTextCols - int(text.size())) / 2, text);
}

// The carried items in item-number order. Item numbers are bytes: records past item 255
// cannot be named and are not listed.
std::vector<uint8_t> carried_items(const Game& g) {
  std::vector<uint8_t> items;
  const int count = std::min<int>(g.inv.item_count, kItemNumbers);
  for (int n = 0; n < count; ++n) {
    const uint8_t* rec = item_record(g, uint8_t(n));
    if (rec && rec[2] == kCarried) items.push_back(uint8_t(n));
  }
  return items;
}

// How the list stands on the screen: two columns while every name fits one, else one item
// per row, a name longer than the row going on over the rows below. When there are more
// items than places, the list scrolls by whole rows of items.
struct InventoryList {
  std::vector<uint8_t> items;
  std::vector<std::string> names;
  int per_row = 2;    // items side by side
  int col = 1;        // where a name starts in the one-column layout
  int item_rows = 1;  // text rows each item takes
  int top = 0;        // the first item shown, a multiple of per_row

  int places() const { return per_row * (kListRows / item_rows); }
  int count() const { return int(items.size()); }
};

InventoryList list_make(const Game& g) {
  InventoryList l;
  l.items = carried_items(g);
  size_t longest = 0;
  for (uint8_t n : l.items) {
    l.names.push_back(item_name(g, n));
    longest = std::max(longest, l.names.back().size());
  }
  if (longest <= kColumnWidth) return l;
  l.per_row = 1;
  l.col = longest < size_t(kTextCols) ? 1 : 0;
  const size_t width = size_t(kTextCols - l.col);
  l.item_rows = int(std::min<size_t>((longest + width - 1) / width, size_t(kListRows)));
  return l;
}

// Item i in its place, if it is shown, in the screen's colours or (highlighted) swapped. A
// name too long for all the rows an item has is cut at the last of them.
void item_draw(Game& g, const InventoryList& l, int i, bool highlight) {
  const int place = i - l.top;
  if (place < 0 || place >= l.places()) return;
  const TextAttrib normal = g.text.attrib;
  if (highlight) g.text.attrib.attr = uint16_t(((normal.attr & 0x0F) << 4) | ((normal.attr >> 4) & 0x0F));
  const std::string& name = l.names[size_t(i)];
  const int row = kFirstRow + (place / l.per_row) * l.item_rows;
  if (l.per_row == 2) {
    text_at(g, row, kColumns[place % 2], name);
  } else {
    const size_t width = size_t(kTextCols - l.col);
    for (int r = 0; r < l.item_rows && size_t(r) * width < name.size(); ++r)
      text_at(g, row + r, l.col, name.substr(size_t(r) * width, width));
  }
  g.text.attrib = normal;
}

void list_draw(Game& g, const InventoryList& l) {
  text_lines_clear(g, kFirstRow, kLastRow, uint8_t(g.text.attrib.fill));
  if (l.items.empty()) centred(g, kFirstRow, kNothing);
  for (int i = l.top; i < l.count() && i < l.top + l.places(); ++i) item_draw(g, l, i, false);
}

// Scrolls the list, if needed, so that item i is shown; true when it moved.
bool scroll_to(InventoryList& l, int i) {
  const int top = l.top;
  if (i < l.top) l.top = i - i % l.per_row;
  else if (i >= l.top + l.places()) l.top = i - i % l.per_row - l.places() + l.per_row;
  return l.top != top;
}

// The highlight moves with the direction keys; ENTER chooses, ESC chooses nothing.
uint8_t item_choose(Game& g, InventoryList& l) {
  int at = 0;
  if (l.count() > 0) item_draw(g, l, at, true);
  events_clear(g);
  for (;;) {
    const InputEvent e = event_wait(g);
    if (e.type == input_type::key && e.value == kEnter) return l.count() > 0 ? l.items[size_t(at)] : kNoChoice;
    if (e.type == input_type::key && e.value == kEsc) return kNoChoice;
    if (e.type != input_type::direction || l.count() == 0) continue;
    int to = at;
    switch (e.value) {
      case kUp: to = at - l.per_row; break;
      case kRight: to = at + 1; break;
      case kDown: to = at + l.per_row; break;
      case kLeft: to = at - 1; break;
      default: break;
    }
    if (to < 0 || to >= l.count() || to == at) continue;
    item_draw(g, l, at, false);
    at = to;
    if (scroll_to(l, at)) list_draw(g, l);
    item_draw(g, l, at, true);
  }
}

// Any key returns to the game; where the list is longer than the screen, up and down
// scroll it by a screenful first.
void list_view(Game& g, InventoryList& l) {
  centred(g, kTextRows - 1, kReturnPrompt);
  events_clear(g);
  for (;;) {
    const InputEvent e = event_wait(g);
    const bool scrolls = l.count() > l.places() && e.type == input_type::direction &&
                         (e.value == kUp || e.value == kDown);
    if (scrolls) {
      const int step = e.value == kDown ? l.places() : -l.places();
      const int rows = (l.count() + l.per_row - 1) / l.per_row, shown = l.places() / l.per_row;
      const int top = std::clamp(l.top + step, 0, (rows - shown) * l.per_row);
      if (top != l.top) {
        l.top = top;
        list_draw(g, l);
      }
      continue;
    }
    if (e.type == input_type::key || (e.type == input_type::direction && e.value != 0)) break;
  }
}
}  // namespace

void inventory_screen(Game& g) {
  cmd_text_screen(g, 0, ArgMask{});
  cursor_push(g);
  centred(g, 0, kHeading);
  InventoryList list = list_make(g);
  list_draw(g, list);
  if (flag_test(g.state, kFlagStatusSelect)) g.state.vars[kVarStatusChoice] = item_choose(g, list);
  else list_view(g, list);
  cursor_pop(g);
  cmd_graphics(g, 0, ArgMask{});
}

CodePos cmd_status(Game& g, CodePos ip, ArgMask) {
  inventory_screen(g);
  return ip;
}
