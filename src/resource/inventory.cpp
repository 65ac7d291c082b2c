// The inventory object file, the item table and the commands and tests that use it.
#include "resource/inventory.h"

#include <algorithm>

#include "core/errors.h"
#include "core/game.h"
#include "logic/logic.h"
#include "resource/byte_order.h"
#include "resource/resource.h"
#include "view/view.h"

namespace {
constexpr uint8_t kCarried = 255;
constexpr uint8_t kNowhere = 0;
constexpr size_t kRecordsStart = 3;
constexpr size_t kRecordSize = 3, kRoomAt = 2;  // a record: its name's offset, its room

size_t room_offset(size_t n) { return kRecordsStart + kRecordSize * n + kRoomAt; }
}  // namespace

void load_object_file(Game& g) {
  InventoryState& inv = g.inv;
  inv.object_file = file_load(g, kObjectFile);
  std::vector<uint8_t>& f = inv.object_file;
  const size_t size = std::min<size_t>(f.size(), g.res.last_size);  // the loader's 16-bit size
  data_descramble(g, f.data(), f.data() + size);
  // A damaged file may be too short for its header or promise more records than it
  // holds: only records lying wholly inside the file count as items.
  inv.names_offset = f.size() >= 2 ? u16_le_read(f.data()) : 0;
  const size_t room_for = f.size() > kRecordsStart ? (f.size() - kRecordsStart) / kRecordSize : 0;
  inv.item_count = uint16_t(std::min<size_t>(inv.names_offset / 3, room_for));
  const int objects = (f.size() >= 3 ? f[2] : 0) + 1;  // no count byte: the ego alone
  objs_init(g, objects);
}

const uint8_t* item_record(const Game& g, uint8_t n) {
  if (n >= g.inv.item_count) return nullptr;
  return g.inv.object_file.data() + kRecordsStart + kRecordSize * size_t(n);
}

uint8_t* item_by_number(Game& g, uint8_t n) {
  if (n >= g.inv.item_count) game_error(g, ErrorCode::item_past_table, uint16_t(n - g.inv.item_count));
  return g.inv.object_file.data() + kRecordsStart + kRecordSize * size_t(n);
}

std::string item_name(const Game& g, uint8_t n) {
  const uint8_t* rec = item_record(g, n);
  if (!rec) return {};
  const std::vector<uint8_t>& f = g.inv.object_file;
  const size_t at = kRecordsStart + u16_le_read(rec);  // name offsets count from the first record
  if (at >= f.size()) return {};
  auto end = std::find(f.begin() + long(at), f.end(), uint8_t(0));
  return std::string(f.begin() + long(at), end);
}

std::vector<uint8_t> item_rooms(const Game& g) {
  std::vector<uint8_t> rooms;
  for (size_t i = 0; i < g.inv.item_count; ++i) rooms.push_back(g.inv.object_file[room_offset(i)]);
  return rooms;
}

void item_rooms_set(Game& g, const std::vector<uint8_t>& rooms) {
  for (size_t i = 0; i < rooms.size() && i < g.inv.item_count; ++i) g.inv.object_file[room_offset(i)] = rooms[i];
}

// The item (argument 0) is a number, or a variable in the .v forms, as the row's mask says.
CodePos cmd_get(Game& g, CodePos ip, ArgMask mask) {
  item_by_number(g, arg_value(g, ip, mask, 0))[kRoomAt] = kCarried;
  return ip + 1;
}

CodePos cmd_drop(Game& g, CodePos ip, ArgMask mask) {
  item_by_number(g, arg_value(g, ip, mask, 0))[kRoomAt] = kNowhere;
  return ip + 1;
}

// The room (argument 1) is a variable in both forms.
CodePos cmd_put(Game& g, CodePos ip, ArgMask mask) {
  const uint8_t item = arg_value(g, ip, mask, 0), room = arg_value(g, ip, mask, 1);
  item_by_number(g, item)[kRoomAt] = room;
  return ip + 2;
}

CodePos cmd_get_room_v(Game& g, CodePos ip, ArgMask mask) {
  g.state.vars[code_arg(g, ip, 1)] = item_by_number(g, arg_value(g, ip, mask, 0))[kRoomAt];
  return ip + 2;
}

TestResult test_has(Game& g, CodePos ip, ArgMask mask) {
  const uint8_t* rec = item_record(g, arg_value(g, ip, mask, 0));
  return {rec && rec[kRoomAt] == kCarried, ip + 1};
}

TestResult test_obj_in_room(Game& g, CodePos ip, ArgMask mask) {
  const uint8_t* rec = item_record(g, arg_value(g, ip, mask, 0));
  return {rec && rec[kRoomAt] == arg_value(g, ip, mask, 1), ip + 2};
}
