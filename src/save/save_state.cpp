// What a save holds taken from the running game, checked against it, and put back: the
// resources rebuilt by replaying the saved script log.
#include <algorithm>
#include <cstring>

#include "core/core.h"
#include "core/game.h"
#include "core/save_dir.h"
#include "input/line_input.h"
#include "menu/status_line.h"
#include "picture/picture.h"
#include "resource/game_files.h"
#include "resource/resource.h"
#include "save/save.h"
#include "screen/screen.h"
#include "sound/sound.h"
#include "view/view.h"

namespace {
// The script log's event codes, as the loaders record them.
enum : uint8_t {
  kLogLogic = 0, kLogView = 1, kLogPicture = 2, kLogSound = 3, kLogDraw = 4, kLogDiscardPic = 6,
  kLogDiscardView = 7, kLogOverlay = 8,
};

constexpr size_t kRecordsStart = 3;  // the first item record in the object file

// Which view the object shows: the listed entry of its number, or one kept off the list.
SavedView view_kind(const Game& g, const AnimObj& o) {
  if (!o.v) return SavedView::none;
  for (const ViewEntry* e = g.view.view_list.get(); e; e = e->next.get())
    if (e == o.v) return SavedView::listed;
  return SavedView::kept;
}

SavedObject object_save(const Game& g, const AnimObj& o) {
  return {o.st,  o.stc, o.num,  o.x,      o.y,   o.v_cur, o.l_cur, o.l_total, o.c_cur,
          o.c_total, o.cc.w, o.cc.h, o.xc, o.yc, o.xs,    o.ys,    o.step,    o.ct,
          o.ctcopy,  o.dir, o.mot, o.cyc, o.pri, o.flags, o.u27,   o.u28,     o.u29, o.u2A,
          view_kind(g, o)};
}

// The fields of the saved object; the view references stay as they are.
void object_put(AnimObj& o, const SavedObject& s) {
  o.st = s.st, o.stc = s.stc, o.num = s.num, o.x = s.x, o.y = s.y;
  o.v_cur = s.v_cur, o.l_cur = s.l_cur, o.l_total = s.l_total, o.c_cur = s.c_cur, o.c_total = s.c_total;
  o.cc = {s.cc_w, s.cc_h};
  o.xc = s.xc, o.yc = s.yc, o.xs = s.xs, o.ys = s.ys;
  o.step = s.step, o.ct = s.ct, o.ctcopy = s.ctcopy, o.dir = s.dir, o.mot = s.mot, o.cyc = s.cyc;
  o.pri = s.pri, o.flags = s.flags, o.u27 = s.u27, o.u28 = s.u28, o.u29 = s.u29, o.u2A = s.u2A;
}

size_t menu_item_count(const Game& g) {
  size_t n = 0;
  for (const Menu& m : g.menu.menus) n += m.items.size();
  return n;
}

bool has_entry(const Game& g, ResType type, uint8_t n) {
  return dir_entry_at(g.res.dirs[size_t(type)], n).has_value();
}

// The directory that holds the resource of a log event.
ResType event_type(uint8_t code) {
  switch (code) {
    case kLogLogic: return ResType::logic;
    case kLogView:
    case kLogDiscardView:
    case kScriptStamp: return ResType::view;
    case kLogSound: return ResType::sound;
    default: return ResType::picture;
  }
}

// Whether the log is one this game could have written: known event codes, resources the
// game's directories hold, each stamp whole. The order of loads, draws and discards is not
// judged: a game that loads with flag 7 set, or drops entries with cmd.unknown.172, leaves
// draws and discards of resources its log never loaded, and the replay passes over those.
bool log_valid(const Game& g, const std::vector<uint8_t>& log) {
  const size_t entries = log.size() / 2;
  for (size_t i = 0; i < entries; ++i) {
    const uint8_t code = log[2 * i], n = log[2 * i + 1];
    switch (code) {
      case kLogLogic: case kLogView: case kLogPicture: case kLogSound: case kLogDraw:
      case kLogDiscardPic: case kLogDiscardView: case kLogOverlay: break;
      case kScriptStamp:
        if (i + kStampEntries > entries) return false;
        i += kStampEntries - 1;
        break;
      default: return false;
    }
    if (!has_entry(g, event_type(code), n)) return false;
  }
  return true;
}

// Loads, draws and discards as the log says, in its order. An event on a resource that is
// not loaded at that point is passed over rather than raise an error halfway through.
void log_replay(Game& g, const std::vector<uint8_t>& log) {
  const size_t entries = log.size() / 2;
  for (size_t i = 0; i < entries; ++i) {
    const uint8_t code = log[2 * i], n = log[2 * i + 1];
    switch (code) {
      case kLogLogic: logic_load(g, n); break;
      case kLogView: view_load(g, n); break;
      case kLogPicture: picture_load(g, n); break;
      case kLogSound: sound_load(g, n); break;
      case kLogDraw:
      case kLogOverlay:
        if (picture_find(g, n)) picture_draw(g, n, code == kLogOverlay);
        break;
      case kLogDiscardPic:
        if (picture_find(g, n)) picture_discard(g, n);
        break;
      case kLogDiscardView:
        if (view_find(g, n)) view_discard(g, n);
        break;
      case kScriptStamp: {
        const uint8_t* a = &log[2 * i + 1];
        ViewEntry* view = view_find(g, a[0]);
        if (view && a[1] < view_loop_count(*view) && a[2] < loop_cel_count(view_loop(*view, a[1])))
          add_to_pic(g, {a[0], a[1], a[2], a[3], a[4], a[5], a[6]});
        i += kStampEntries - 1;
        break;
      }
      default: break;  // refused by log_valid
    }
  }
}

// A view kept for objects after an earlier view's discard took it off the list: loaded
// again beside the list, one entry a number shared by its objects.
ViewEntry* view_kept(Game& g, uint8_t n) {
  for (const std::unique_ptr<ViewEntry>& e : g.view.cut_views)
    if (e->number == n) return e.get();
  auto entry = std::make_unique<ViewEntry>();
  entry->number = n;
  entry->data = resource_load(g, dir_lookup(g, ResType::view, n));
  g.view.cut_views.push_back(std::move(entry));
  return g.view.cut_views.back().get();
}

// The object shows its saved view, loop and cel again, from the loaded view of its number
// or from one kept for it; its flags stay as saved, so an object marked drawn whose view
// went stays so, as in the saved game, and shows nothing until it is given a view.
void object_restore(Game& g, AnimObj& o, const SavedObject& s) {
  object_put(o, s);
  o.v = nullptr;
  o.l = {};
  o.c = {};
  o.B = -1;
  if (s.view == SavedView::none) return;
  ViewEntry* v = s.view == SavedView::listed ? view_find(g, s.v_cur) : nullptr;
  if (!v) v = view_kept(g, s.v_cur);  // also a listed view the log did not load (flag 7)
  // The counts and the size come from the view itself, as setting the view gives them.
  // A loop or cel past the view (only a made-up file has one) becomes the first, as
  // setting the view and the loop make it.
  o.v = v;
  o.l_total = view_loop_count(*v);
  if (o.l_cur >= o.l_total) o.l_cur = 0;
  o.l = view_loop(*v, o.l_cur);
  if (o.l) {
    o.c_total = loop_cel_count(o.l);
    if (o.c_cur >= o.c_total) o.c_cur = 0;
    o.c = loop_cel(o.l, o.c_cur);
  }
  if (o.c) {
    const CelHeader h = cel_header(o.c);
    o.xs = h.w, o.ys = h.h;
  }
}

// Every logic from the start of its code, but those the save moved on.
void scan_starts_restore(Game& g, const std::vector<SavedScan>& scans) {
  for (LogicRecord* r = g.logic.head.get(); r; r = r->next.get()) r->scan_start = r->code;
  for (const SavedScan& scan : scans)
    if (LogicRecord* r = logic_find(g, scan.logic))
      r->scan_start = std::min<CodePos>(r->code + scan.offset, std::max(r->code, r->code_end));
}
}  // namespace

uint32_t game_fingerprint(const Game& g) {
  uint32_t crc = 0;
  for (const std::vector<uint8_t>& dir : g.res.dirs) {
    const uint8_t size[4] = {uint8_t(dir.size()), uint8_t(dir.size() >> 8), uint8_t(dir.size() >> 16),
                             uint8_t(dir.size() >> 24)};
    crc = crc32(size, sizeof size, crc);
    crc = crc32(dir.data(), dir.size(), crc);
  }
  return crc;
}

SaveRecord save_capture(const Game& g, const std::string& description) {
  SaveRecord r;
  r.game_id = save_game_name(g);
  r.fingerprint = game_fingerprint(g);
  r.description = description.substr(0, kSaveDescriptionMax);
  for (size_t i = 0; i < r.flags.size(); ++i) r.flags[i] = g.state.flags[i];
  // A restore does not play the sound on: the save holds it as stopped, its flag set as a
  // stop sets it, so that a game waiting for the flag goes on.
  if (g.sound.sound_playing) r.flags[g.sound.sound_end_flag] = 1;
  for (size_t i = 0; i < r.vars.size(); ++i) r.vars[i] = g.state.vars[i];
  r.strings = g.state.strings;
  for (uint16_t i = 0; i < g.inv.item_count; ++i)
    r.item_rooms.push_back(g.inv.object_file[kRecordsStart + 3 * size_t(i) + 2]);
  for (const AnimObj& o : g.view.objs) r.objects.push_back(object_save(g, o));
  const ViewState& v = g.view;
  r.horizon = v.horizon, r.block_on = v.block_on;
  r.block_x1 = v.block_x1, r.block_y1 = v.block_y1, r.block_x2 = v.block_x2, r.block_y2 = v.block_y2;
  r.player_control = g.core.player_control;
  const ScriptLog& s = g.logic.script;
  r.script_size = s.size;
  r.script_capacity = uint16_t(s.buffer.size() / 2);
  r.script_saved_count = s.saved_count;
  r.script_largest = s.largest;
  r.script_recording = s.recording ? 1 : 0;
  r.script_entries.assign(s.buffer.begin(), s.buffer.begin() + long(std::min<size_t>(s.count * 2u, s.buffer.size())));
  for (const LogicRecord* lg = g.logic.head.get(); lg; lg = lg->next.get())
    if (lg->scan_start != lg->code && lg->scan_start > lg->code && lg->scan_start - lg->code <= 0xFFFF)
      r.scan_starts.push_back({lg->num, uint16_t(lg->scan_start - lg->code)});
  const LineState& line = g.input.line;
  r.line_text = line.text;
  r.line_prev = line.input_prev;
  r.line_len = line.input_len;
  r.line_accepted = line.input_accepted;
  r.cursor_char = line.cursor_char;
  r.status_on = g.menu.status_on;
  for (size_t i = 0; i < r.key_map.size(); ++i) r.key_map[i] = {g.input.key_map[i].key, g.input.key_map[i].controller};
  for (const Menu& m : g.menu.menus)
    for (const MenuItem& it : m.items) r.menu_enabled.push_back(it.enabled ? 1 : 0);
  r.attr_fg = g.text.attrib.fg, r.attr_fill = g.text.attrib.fill, r.attr_attr = g.text.attrib.attr;
  r.picture_row = g.text.picture_row, r.input_row = g.text.input_row, r.status_row = g.text.status_row;
  r.dialogue_flag = g.text.dialogue_flag;
  r.stop_on_release = g.input.stop_on_release;
  return r;
}

std::optional<std::string> save_check(const Game& g, const SaveRecord& r) {
  if (r.game_id != save_game_name(g)) return "It is a save of another game.";
  if (r.fingerprint != game_fingerprint(g)) return "It is from another release.";
  const size_t entries = r.script_entries.size() / 2;
  const bool fits = r.item_rooms.size() == g.inv.item_count && r.objects.size() == g.view.objs.size() &&
                    entries <= r.script_capacity && r.line_len <= kInputLineMax &&
                    r.script_saved_count <= r.script_capacity && r.picture_row < kTextRows &&
                    r.input_row < kTextRows && r.status_row < kTextRows;
  // Each object in its place of the table, where a running game can put it: anywhere on
  // the byte grid of the commands, and left of the picture by as much as a cel wider than
  // the picture is moved to end at its right edge.
  constexpr int kLeftmost = kPicWidth - 255;
  bool objects_fit = true;
  for (size_t i = 0; i < r.objects.size(); ++i) {
    const SavedObject& o = r.objects[i];
    if (o.num != i || o.x < kLeftmost || o.x > 255 || o.y < 0 || o.y > 255) objects_fit = false;
    if (o.view != SavedView::none && !has_entry(g, ResType::view, o.v_cur)) objects_fit = false;
  }
  if (!fits || !objects_fit || !log_valid(g, r.script_entries)) return "It does not fit this game.";
  return std::nullopt;
}

void save_apply(Game& g, const SaveRecord& r) {
  sound_stop(g);
  events_clear(g);
  objs_erase(g);
  // No object may point into a view while the resources are rebuilt.
  for (AnimObj& o : g.view.objs) {
    o.flags = uint16_t(o.flags & ~(objf::drawn | objf::animated));
    o.v = nullptr;
    o.l = {};
    o.c = {};
    o.B = -1;
  }
  // The logics that are running (the one that asked for the restore, perhaps loaded only
  // for its call) stay allocated until the replay has loaded the saved ones: the callers
  // tell their records by address, which a new record must not take over.
  std::unique_ptr<LogicRecord> running = g.logic.head ? std::move(g.logic.head->next) : nullptr;
  resources_discard(g);
  volumes_close(g);

  for (size_t i = 0; i < r.flags.size(); ++i) g.state.flags[i] = r.flags[i] != 0;
  for (size_t i = 0; i < r.vars.size(); ++i) g.state.vars[i] = r.vars[i];
  g.state.strings = r.strings;
  for (size_t i = 0; i < r.item_rooms.size(); ++i) g.inv.object_file[kRecordsStart + 3 * i + 2] = r.item_rooms[i];
  ViewState& v = g.view;
  v.horizon = r.horizon, v.block_on = r.block_on;
  v.block_x1 = r.block_x1, v.block_y1 = r.block_y1, v.block_x2 = r.block_x2, v.block_y2 = r.block_y2;
  g.core.player_control = r.player_control;
  LineState& line = g.input.line;
  line.text = r.line_text;
  line.text.back() = 0;
  line.input_prev = r.line_prev;
  line.input_prev.back() = 0;
  line.input_len = uint16_t(strnlen(line.text.data(), std::min<size_t>(r.line_len, kInputLineMax)));
  line.input_accepted = r.line_accepted;
  line.cursor_char = r.cursor_char;
  g.menu.status_on = r.status_on;
  for (size_t i = 0; i < r.key_map.size(); ++i) g.input.key_map[i] = {r.key_map[i].key, r.key_map[i].controller};
  if (r.menu_enabled.size() == menu_item_count(g)) {  // menus another run defined differently stay
    size_t i = 0;
    for (Menu& m : g.menu.menus)
      for (MenuItem& it : m.items) it.enabled = r.menu_enabled[i++];
  }
  g.core.text_mode = 0;  // a save holds the picture, never the text screen
  g.text.attrib = {r.attr_fg, r.attr_fill, r.attr_attr};
  g.text.picture_row = r.picture_row, g.text.input_row = r.input_row, g.text.status_row = r.status_row;
  g.screen.picture_top = uint16_t(8 * r.picture_row);  // as cmd.config.screen sets it
  g.text.dialogue_flag = r.dialogue_flag;
  g.input.stop_on_release = r.stop_on_release;

  // The replay records nothing: the log is then put back entry for entry as it was saved,
  // with the entries a game dropped or never recorded left out as they were.
  const uint8_t no_log = g.state.flags[kFlagNoScriptLog];
  g.state.flags[kFlagNoScriptLog] = 1;
  pic_clear(g.pic, 0x40);
  log_replay(g, r.script_entries);
  g.state.flags[kFlagNoScriptLog] = no_log;
  ScriptLog& s = g.logic.script;
  s.size = r.script_size;
  s.buffer.assign(size_t(r.script_capacity) * 2, 0);
  std::copy(r.script_entries.begin(), r.script_entries.end(), s.buffer.begin());
  s.count = uint16_t(r.script_entries.size() / 2);
  s.saved_count = r.script_saved_count;
  s.largest = r.script_largest;
  s.recording = r.script_recording != 0;
  scan_starts_restore(g, r.scan_starts);

  for (size_t i = 0; i < r.objects.size(); ++i) object_restore(g, v.objs[i], r.objects[i]);
  objs_draw(g);
  // The whole screen anew: rows the running game had drawn outside the picture (its status
  // line, its input line, texts) do not stay.
  screen_redraw(g);
  g.screen.picture_shown = 1;
  // As after a room change: the menu item or key that asked for the restore does not ask
  // again when logic 0 runs from the top.
  controllers_clear(g);
  status_line_draw(g);
  input_line_redraw(g);
  flag_set(g.state, kFlagRestored);
}
