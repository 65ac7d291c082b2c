// status: the inventory screen on the text screen, with the choice of an item when asked.
#include <algorithm>
#include <string>
#include <vector>

#include "core/game.h"
#include "input/events.h"
#include "input/key_codes.h"
#include "resource/inventory.h"
#include "text/text.h"

namespace {
constexpr uint8_t kCarried = 255;
constexpr uint8_t kNoChoice = 255;
constexpr int kFirstRow = 2, kLastRow = kTextRows - 2;  // the bottom row holds the prompt
constexpr int kColumns[2] = {1, 21};
constexpr size_t kNameWidth = 18;  // a longer name is cut so that the columns stay apart
constexpr int kMaxShown = 2 * (kLastRow - kFirstRow + 1);
constexpr int kItemNumbers = 256;
constexpr const char* kHeading = "You are carrying:";
constexpr const char* kNothing = "nothing";
constexpr const char* kReturnPrompt = "Press a key to return to the game";

void text_at(Game& g, int row, int col, const std::string& text) {
  cursor_set(g, uint8_t(row), uint8_t(col));
  for (char c : text) char_put(g, uint8_t(c));
}

void centred(Game& g, int row, const std::string& text) {
  text_at(g, row, (kTextCols - int(text.size())) / 2, text);
}

// The carried items in item-number order, as many as the screen holds. Item numbers are
// bytes: records past item 255 cannot be named and are not listed.
std::vector<uint8_t> carried_items(const Game& g) {
  std::vector<uint8_t> items;
  const int count = std::min<int>(g.inv.item_count, kItemNumbers);
  for (int n = 0; n < count && int(items.size()) < kMaxShown; ++n) {
    const uint8_t* rec = item_record(g, uint8_t(n));
    if (rec && rec[2] == kCarried) items.push_back(uint8_t(n));
  }
  return items;
}

// Item i of the list in its place, in the screen's colours or (highlighted) swapped.
void item_draw(Game& g, const std::vector<uint8_t>& items, int i, bool highlight) {
  const TextAttrib normal = g.text.attrib;
  if (highlight) g.text.attrib.attr = uint16_t(((normal.attr & 0x0F) << 4) | ((normal.attr >> 4) & 0x0F));
  text_at(g, kFirstRow + i / 2, kColumns[i % 2], item_name(g, items[size_t(i)]).substr(0, kNameWidth));
  g.text.attrib = normal;
}

// The highlight moves with the direction keys; ENTER chooses, ESC chooses nothing.
uint8_t item_choose(Game& g, const std::vector<uint8_t>& items) {
  const int count = int(items.size());
  int at = 0;
  if (count > 0) item_draw(g, items, at, true);
  events_clear(g);
  for (;;) {
    const InputEvent e = event_wait(g);
    if (e.type == input_type::key && e.value == kEnter) return count > 0 ? items[size_t(at)] : kNoChoice;
    if (e.type == input_type::key && e.value == kEsc) return kNoChoice;
    if (e.type != input_type::direction || count == 0) continue;
    int to = at;
    switch (e.value) {
      case 1: to = at - 2; break;  // up
      case 3: to = at + 1; break;  // right
      case 5: to = at + 2; break;  // down
      case 7: to = at - 1; break;  // left
      default: break;
    }
    if (to < 0 || to >= count || to == at) continue;
    item_draw(g, items, at, false);
    at = to;
    item_draw(g, items, at, true);
  }
}
}  // namespace

void inventory_screen(Game& g) {
  cmd_text_screen(g, 0);
  cursor_push(g);
  centred(g, 0, kHeading);
  const std::vector<uint8_t> items = carried_items(g);
  if (items.empty()) centred(g, kFirstRow, kNothing);
  for (int i = 0; i < int(items.size()); ++i) item_draw(g, items, i, false);
  if (flag_test(g.state, kFlagStatusSelect)) {
    g.state.vars[kVarStatusChoice] = item_choose(g, items);
  } else {
    centred(g, kTextRows - 1, kReturnPrompt);
    events_clear(g);
    for (;;) {
      const InputEvent e = event_wait(g);
      if (e.type == input_type::key || (e.type == input_type::direction && e.value != 0)) break;
    }
  }
  cursor_pop(g);
  cmd_graphics(g, 0);
}

CodePos cmd_status(Game& g, CodePos ip) {
  inventory_screen(g);
  return ip;
}
