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

SavedObject object_save(const AnimObj& o) {
  return {o.st,  o.stc, o.num,  o.x,      o.y,   o.v_cur, o.l_cur, o.l_total, o.c_cur,
          o.c_total, o.cc.w, o.cc.h, o.xc, o.yc, o.xs,    o.ys,    o.step,    o.ct,
          o.ctcopy,  o.dir, o.mot, o.cyc, o.pri, o.flags, o.u27,   o.u28,     o.u29, o.u2A};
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

// Whether every event of the log can be replayed: each resource it loads is in the
// game's directories, each picture drawn or discarded and each view stamped or discarded
// was loaded before, and a stamp's four entries are all there.
bool log_replayable(const Game& g, const std::vector<uint8_t>& log) {
  std::vector<uint8_t> pictures;  // in load order, as the list keeps them
  std::vector<uint8_t> views;
  const size_t entries = log.size() / 2;
  for (size_t i = 0; i < entries; ++i) {
    const uint8_t code = log[2 * i], n = log[2 * i + 1];
    const auto loaded = [](const std::vector<uint8_t>& list, uint8_t v) {
      return std::find(list.begin(), list.end(), v);
    };
    switch (code) {
      case kLogLogic: if (!has_entry(g, ResType::logic, n)) return false; break;
      case kLogSound: if (!has_entry(g, ResType::sound, n)) return false; break;
      case kLogView:
        if (!has_entry(g, ResType::view, n)) return false;
        if (loaded(views, n) == views.end()) views.push_back(n);
        break;
      case kLogPicture:
        if (!has_entry(g, ResType::picture, n)) return false;
        if (loaded(pictures, n) == pictures.end()) pictures.push_back(n);
        break;
      case kLogDraw:
      case kLogOverlay: if (loaded(pictures, n) == pictures.end()) return false; break;
      case kLogDiscardPic: {
        const auto at = loaded(pictures, n);
        if (at == pictures.end()) return false;
        pictures.erase(at, pictures.end());  // n and every picture loaded after it
        break;
      }
      case kLogDiscardView: {
        const auto at = loaded(views, n);
        if (at == views.end()) return false;
        views.erase(at, views.end());
        break;
      }
      case kScriptStamp:
        if (i + kStampEntries > entries || loaded(views, n) == views.end()) return false;
        i += kStampEntries - 1;
        break;
      default: return false;
    }
  }
  return true;
}

void log_replay(Game& g, const std::vector<uint8_t>& log) {
  const size_t entries = log.size() / 2;
  for (size_t i = 0; i < entries; ++i) {
    const uint8_t code = log[2 * i], n = log[2 * i + 1];
    switch (code) {
      case kLogLogic:
        logic_load(g, n);
        script_record(g, kLogLogic, n);
        break;
      case kLogView: view_load(g, n); break;
      case kLogPicture: picture_load(g, n); break;
      case kLogSound: sound_load(g, n); break;
      case kLogDraw: picture_draw(g, n, false); break;
      case kLogOverlay: picture_draw(g, n, true); break;
      case kLogDiscardPic: picture_discard(g, n); break;
      case kLogDiscardView: view_discard(g, n); break;
      case kScriptStamp: {
        // A stamp of a loop or cel the view does not have could only come from a made-up
        // file; it is left out rather than raise an error halfway through the restore.
        const uint8_t* a = &log[2 * i + 1];
        ViewEntry* view = view_find(g, a[0]);
        if (view && a[1] < view_loop_count(*view) && a[2] < loop_cel_count(view_loop(*view, a[1])))
          add_to_pic(g, {a[0], a[1], a[2], a[3], a[4], a[5], a[6]});
        i += kStampEntries - 1;
        break;
      }
      default: break;  // refused by log_replayable
    }
  }
}

// The object shows its saved view, loop and cel again; one whose view is not loaded any
// more is not drawn.
void object_restore(Game& g, AnimObj& o, const SavedObject& s) {
  object_put(o, s);
  o.v = nullptr;
  o.l = {};
  o.c = {};
  o.B = -1;
  // The counts and the size come from the view itself, as setting the view gives them.
  ViewEntry* v = view_find(g, s.v_cur);
  if (v) {
    o.v = v;
    o.l_total = view_loop_count(*v);
    o.l = view_loop(*v, s.l_cur);
    if (o.l) {
      o.c_total = loop_cel_count(o.l);
      o.c = loop_cel(o.l, s.c_cur);
    }
    if (o.c) {
      const CelHeader h = cel_header(o.c);
      o.xs = h.w, o.ys = h.h;
    }
  }
  if (!o.c) o.flags = uint16_t(o.flags & ~objf::drawn);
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
  r.flags = g.state.flags;
  for (size_t i = 0; i < r.vars.size(); ++i) r.vars[i] = g.state.vars[i];
  r.strings = g.state.strings;
  for (uint16_t i = 0; i < g.inv.item_count; ++i)
    r.item_rooms.push_back(g.inv.object_file[kRecordsStart + 3 * size_t(i) + 2]);
  for (const AnimObj& o : g.view.objs) r.objects.push_back(object_save(o));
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
  bool objects_fit = true;  // each in its place of the table, on the picture's byte grid
  for (size_t i = 0; i < r.objects.size(); ++i) {
    const SavedObject& o = r.objects[i];
    if (o.num != i || o.x < 0 || o.x > 255 || o.y < 0 || o.y > 255) objects_fit = false;
  }
  if (!fits || !objects_fit || !log_replayable(g, r.script_entries)) return "It does not fit this game.";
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
  resources_discard(g);
  volumes_close(g);

  g.state.flags = r.flags;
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
  g.text.attrib = {r.attr_fg, r.attr_fill, r.attr_attr};
  g.text.picture_row = r.picture_row, g.text.input_row = r.input_row, g.text.status_row = r.status_row;

  // The log is recorded anew as it is replayed, whatever flag 7 says now.
  // The log takes its entries again even if a later cmd.script.size made it smaller.
  ScriptLog& s = g.logic.script;
  s.size = uint16_t(std::max<size_t>(r.script_size, r.script_entries.size() / 2));
  s.buffer.assign(size_t(r.script_capacity) * 2, 0);
  s.count = 0;
  s.recording = r.script_recording != 0;
  const uint8_t no_log = g.state.flags[kFlagNoScriptLog];
  g.state.flags[kFlagNoScriptLog] = 0;
  pic_clear(g.pic, 0x40);
  log_replay(g, r.script_entries);
  g.state.flags[kFlagNoScriptLog] = no_log;
  s.size = r.script_size;
  s.saved_count = r.script_saved_count;
  s.largest = std::max(s.largest, r.script_largest);

  for (size_t i = 0; i < r.objects.size(); ++i) object_restore(g, v.objs[i], r.objects[i]);
  objs_draw(g);
  picture_show(g);
  g.screen.picture_shown = 1;
  // As after a room change: the menu item or key that asked for the restore does not ask
  // again when logic 0 runs from the top.
  controllers_clear(g);
  status_line_draw(g);
  input_line_redraw(g);
  flag_set(g.state, kFlagRestored);
}
