// Saved games: the file format, the state a save holds, the slot files and the slot windows.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "logic/command.h"
#include "logic/game_state.h"

struct Game;

inline constexpr int kSaveSlots = 12;
inline constexpr size_t kSaveDescriptionMax = 30;
inline constexpr uint16_t kSaveVersion = 2;

// Which view an object shows: none (never set, lost with a room change or with its view's
// discard), the loaded view of its number, or one kept for it after an earlier view's
// discard took it off the list.
enum class SavedView : uint8_t { none = 0, listed = 1, kept = 2 };

// One animated object as saved: every field but the references into loaded views, which a
// restore finds again from the view, loop and cel numbers and the kind of view.
struct SavedObject {
  uint8_t st, stc, num;
  int16_t x, y;
  uint8_t v_cur, l_cur, l_total, c_cur, c_total;
  uint8_t cc_w, cc_h;
  int16_t xc, yc, xs, ys;
  uint8_t step, ct, ctcopy, dir, mot, cyc, pri;
  uint16_t flags;
  uint8_t u27, u28;
  int8_t u29;
  uint8_t u2A;
  SavedView view;
};

struct SavedKey {
  uint16_t key, controller;
};

// A loaded logic's scan start, as an offset from the start of its code.
struct SavedScan {
  uint8_t logic;
  uint16_t offset;
};

// Everything a save holds, parsed and checked before any of it reaches the running game.
struct SaveRecord {
  std::string game_id;       // the game's id, or its directory's name
  uint32_t fingerprint = 0;  // of the game's four directory files
  std::string description;
  // The game state.
  std::array<uint8_t, 256> flags{};
  std::array<uint8_t, 256> vars{};
  decltype(GameState::strings) strings{};
  std::vector<uint8_t> item_rooms;  // one per inventory item
  std::vector<SavedObject> objects;  // one per animated object
  uint16_t horizon = 0, block_on = 0, block_x1 = 0, block_y1 = 0, block_x2 = 0, block_y2 = 0;
  uint16_t player_control = 0;
  // The script log: its entries are replayed to rebuild the resources.
  uint16_t script_size = 0, script_capacity = 0, script_saved_count = 0, script_largest = 0;
  uint8_t script_recording = 0;
  std::vector<uint8_t> script_entries;  // 2 bytes an entry
  std::vector<SavedScan> scan_starts;  // of the loaded logics moved from their start
  // The input line.
  std::array<char, 41> line_text{}, line_prev{};
  uint16_t line_len = 0, line_accepted = 0;
  uint8_t cursor_char = 0;
  // The status line, the key map, the menus' enabled flags, the text attribute and layout.
  uint16_t status_on = 0;
  std::array<SavedKey, 39> key_map{};
  std::vector<uint8_t> menu_enabled;  // per menu item, headings' items in order
  uint16_t attr_fg = 0, attr_fill = 0, attr_attr = 0;
  uint8_t picture_row = 0, input_row = 0, status_row = 0;
  uint16_t dialogue_flag = 0;
  uint8_t stop_on_release = 0;
};

// ---- The file format (save_format.cpp) ----
// The bytes of a save file: magic, version, id, fingerprint, description, state, checksum.
std::vector<uint8_t> save_encode(const SaveRecord& r);
// Why a file is refused, or nothing when `out` holds the whole file's contents. The
// record is written only when the whole file is good.
std::optional<std::string> save_decode(const std::vector<uint8_t>& bytes, SaveRecord& out);
// The header's id and description alone, for the slot list: false when even the header
// is not there. Nothing in it is trusted until save_decode has checked the whole file.
bool save_peek(const std::vector<uint8_t>& bytes, std::string& game_id, std::string& description);
uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

// ---- State capture and apply (save_state.cpp) ----
SaveRecord save_capture(const Game& g, const std::string& description);
// Why the record does not fit the running game (another game, another release, tables of
// another size, a log that cannot be replayed), or nothing.
std::optional<std::string> save_check(const Game& g, const SaveRecord& r);
// Replaces the running state with a checked record and rebuilds the resources from its
// script log, which is then put back as saved; the objects get their views back (kept ones
// included), the logics their scan starts, the whole screen is drawn anew, flag 12 set.
void save_apply(Game& g, const SaveRecord& r);
uint32_t game_fingerprint(const Game& g);

// ---- Slot files (save_file.cpp) ----
std::string slot_file_name(int slot);  // slot 1 to 12
// Writes the bytes to a temporary file of this write's own beside the slot, flushes them to
// disk and renames them over it; the slot's old file stays whole if any step fails, and a
// reader sees the old file or the new one, never a part. Temporary files that a killed
// process left of this slot are removed first. Why it failed, or nothing.
// before_rename, when given, is called with the new file whole on disk and not yet renamed:
// a test ends the process there to show what a save cut off at that point leaves.
std::optional<std::string> file_write_atomic(const std::string& path, const std::vector<uint8_t>& bytes,
                                             void (*before_rename)() = nullptr);
std::optional<std::vector<uint8_t>> file_read_all(const std::string& path);

struct SlotInfo {
  bool used = false;      // a file is there
  bool ours = false;      // its header names this game: it can be chosen to restore
  std::string description;  // "(unreadable)" or "(damaged)" when it has none to give
  int64_t written = 0;    // modification time, for the most recent save
};
std::array<SlotInfo, kSaveSlots> slots_list(const Game& g);

// ---- The commands (save_commands.cpp) ----
CommandFn cmd_save_game, cmd_restore_game;
