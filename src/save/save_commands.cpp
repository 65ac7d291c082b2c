// save.game and restore.game: the slot list window, the description prompt, the writes and
// the refusals, each failure told in a window with the game going on unchanged.
#include <algorithm>

#include "core/game.h"
#include "core/save_dir.h"
#include "input/events.h"
#include "input/key_codes.h"
#include "input/line_input.h"
#include "save/save.h"
#include "text/text.h"

namespace {
constexpr uint8_t kDirUp = 1, kDirDown = 5;
constexpr uint16_t kListWidth = 36;  // "> 12 " and a description of 30 characters
constexpr uint16_t kListRow = 1;     // the list's top row in the picture
constexpr uint16_t kPromptRow = 6, kPromptCol = 4;

// A description shown as typed: a substitution or escape character would be read as one.
std::string shown(const std::string& text, char escape) {
  std::string out = text;
  for (char& c : out)
    if (c == '%' || c == escape || static_cast<unsigned char>(c) < 32) c = ' ';
  return out.empty() ? " " : out;
}

void list_show(Game& g, const char* title, const std::array<SlotInfo, kSaveSlots>& slots, int at) {
  std::string text = std::string(title) + "\n";
  for (int i = 0; i < kSaveSlots; ++i) {
    const SlotInfo& s = slots[size_t(i)];
    text += (i == at ? "> " : "  ") + std::string(i + 1 < 10 ? " " : "") + std::to_string(i + 1) + " " +
            (s.used ? shown(s.description, char(g.text.escape_char)) : "(empty)") + "\n";
  }
  window_show(g, text.c_str(), {.row = kListRow, .width = kListWidth});
}

// The player moves the marker with Up and Down over the slots `can` allows and chooses
// with ENTER: the slot's index, or -1 after ESC.
template <typename Can>
int slot_choose(Game& g, const char* title, const std::array<SlotInfo, kSaveSlots>& slots, int at, Can can) {
  events_clear(g);
  list_show(g, title, slots, at);
  for (;;) {
    const InputEvent e = event_wait(g);
    if (e.type == input_type::key && (e.value == kEnter || e.value == kEsc)) {
      window_close(g);
      return e.value == kEnter ? at : -1;
    }
    if (e.type != input_type::direction || (e.value != kDirUp && e.value != kDirDown)) continue;
    const int step = e.value == kDirUp ? -1 : 1;
    int to = at + step;
    while (to >= 0 && to < kSaveSlots && !can(to)) to += step;
    if (to < 0 || to >= kSaveSlots) continue;
    at = to;
    list_show(g, title, slots, at);
  }
}

// The description typed in a window under its question; false after ESC.
bool description_ask(Game& g, int slot, std::string& description) {
  const std::string text = "Describe the game in slot " + std::to_string(slot + 1) +
                           ":\n(ENTER saves, ESC cancels)\n\n" + std::string(kSaveDescriptionMax, ' ');
  window_show(g, text.c_str(), {.row = kPromptRow, .col = kPromptCol, .width = kListWidth});
  std::array<char, kSaveDescriptionMax + 1> typed{};
  std::copy_n(description.begin(), std::min(description.size(), kSaveDescriptionMax), typed.begin());
  cursor_push(g);
  attrib_push(g);
  attrib_set(g, 0, 15);  // black on the window's white
  cursor_set(g, uint8_t(g.text.picture_row + kPromptRow + 3), uint8_t(kPromptCol));
  const int key = line_edit(g, typed.data(), typed.size());
  attrib_pop(g);
  cursor_pop(g);
  window_close(g);
  if (key != kEnter) return false;
  description.assign(typed.data());
  return true;
}

// A window that tells why nothing was saved or restored; the player must answer it, and
// nothing of the running game changes.
void notice(Game& g, const std::string& text) { message_box(g, text, {.must_answer = true}); }

std::string slot_path(const Game& g, int slot) { return save_file_path(g, slot_file_name(slot + 1)); }
}  // namespace

CodePos cmd_save_game(Game& g, CodePos ip, ArgMask) {
  const std::array<SlotInfo, kSaveSlots> slots = slots_list(g);
  const int slot = slot_choose(g, "Save the game in which slot?", slots, 0, [](int) { return true; });
  if (slot < 0) return ip;
  std::string description = slots[size_t(slot)].ours ? slots[size_t(slot)].description : "";
  if (!description_ask(g, slot, description)) return ip;
  const std::vector<uint8_t> bytes = save_encode(save_capture(g, description));
  if (const std::string why = save_dir_make(g); !why.empty()) {
    notice(g, "The game was not saved.\nCan't make the save folder: " + why);
    return ip;
  }
  if (const auto error = file_write_atomic(slot_path(g, slot), bytes))
    notice(g, "The game was not saved.\n" + *error);
  return ip;
}

CodePos cmd_restore_game(Game& g, CodePos ip, ArgMask) {
  const std::array<SlotInfo, kSaveSlots> slots = slots_list(g);
  // This game's saves can be chosen; with none, the slots that hold anything, so that the
  // player sees them listed as Save lists them and is told why each is refused.
  const bool any_ours = std::any_of(slots.begin(), slots.end(), [](const SlotInfo& s) { return s.ours; });
  auto can = [&](int i) { return any_ours ? slots[size_t(i)].ours : slots[size_t(i)].used; };
  int latest = -1;  // this game's latest save, else the first slot that holds anything
  for (int i = 0; i < kSaveSlots; ++i)
    if (can(i) && (latest < 0 || (any_ours && slots[size_t(i)].written > slots[size_t(latest)].written)))
      latest = i;
  if (latest < 0) {
    notice(g, "There are no saved games.");
    return ip;
  }
  const int slot = slot_choose(g, "Restore the game from which slot?", slots, latest, can);
  if (slot < 0) return ip;
  // Read, parsed and checked whole before anything of the running game changes.
  SaveRecord record;
  const auto bytes = file_read_all(slot_path(g, slot));
  std::optional<std::string> error;
  if (!bytes) error = "The file can't be read.";
  else error = save_decode(*bytes, record);
  if (!error) error = save_check(g, record);
  if (error) {
    notice(g, "The game was not restored.\n" + *error);
    return ip;
  }
  save_apply(g, record);
  return kStop;
}
