// What a save holds taken from the running game, checked against it, and put back: the
// resources rebuilt by replaying the saved script log.
#include <algorithm>
#include <cstring>

#include "core/game.h"
#include "core/save_dir.h"
#include "input/line_input.h"
#include "menu/status_line.h"
#include "picture/picture.h"
#include "resource/game_files.h"
#include "resource/resource.h"
#include "save/save.h"
#include "save/save_fields.h"
#include "screen/screen.h"
#include "sound/sound.h"
#include "view/view.h"

namespace {
// Which view the object shows: the listed entry of its number, or one kept off the list.
SavedView view_kind(const Game& g, const AnimObj& o) {
  if (!o.v) return SavedView::none;
  for (const ViewEntry* e = g.view.view_list.get(); e; e = e->next.get())
    if (e == o.v) return SavedView::listed;
  return SavedView::kept;
}

// A plain copy of a field, element by element for tables, converting as assignment does.
template <class To, class From>
void value_copy(To& to, const From& from) {
  if constexpr (requires { std::tuple_size<To>::value; }) {
    static_assert(std::tuple_size<To>::value == std::tuple_size<From>::value);
    for (size_t i = 0; i < to.size(); ++i) value_copy(to[i], from[i]);
  } else {
    to = To(from);
  }
}

SavedObject object_save(const Game& g, const AnimObj& o) {
  SavedObject s{};
  object_fields([&](auto member, auto home) {
    if constexpr (OwnHome<decltype(home)>) decltype(home)::capture(g, o, s.*member);
    else value_copy(s.*member, home(o));
  });
  return s;
}

// The fields of the saved object; the view references stay as they are.
void object_put(AnimObj& o, const SavedObject& s) {
  object_fields([&](auto member, auto home) {
    if constexpr (!OwnHome<decltype(home)>) value_copy(home(o), s.*member);
  });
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
ResType event_type(ScriptEvent event) {
  switch (event) {
    case ScriptEvent::load_logic: return ResType::logic;
    case ScriptEvent::load_view:
    case ScriptEvent::discard_view:
    case ScriptEvent::stamp: return ResType::view;
    case ScriptEvent::load_sound: return ResType::sound;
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
    const auto event = ScriptEvent(log[2 * i]);
    const uint8_t n = log[2 * i + 1];
    switch (event) {
      case ScriptEvent::load_logic: case ScriptEvent::load_view: case ScriptEvent::load_picture:
      case ScriptEvent::load_sound: case ScriptEvent::draw_picture: case ScriptEvent::discard_picture:
      case ScriptEvent::discard_view: case ScriptEvent::overlay_picture: break;
      case ScriptEvent::stamp:
        if (i + kStampEntries > entries) return false;
        i += kStampEntries - 1;
        break;
      default: return false;
    }
    if (!has_entry(g, event_type(event), n)) return false;
  }
  return true;
}

// Loads, draws and discards as the log says, in its order. An event on a resource that is
// not loaded at that point is passed over rather than raise an error halfway through.
void log_replay(Game& g, const std::vector<uint8_t>& log) {
  const size_t entries = log.size() / 2;
  for (size_t i = 0; i < entries; ++i) {
    const auto event = ScriptEvent(log[2 * i]);
    const uint8_t n = log[2 * i + 1];
    switch (event) {
      case ScriptEvent::load_logic: logic_load(g, n); break;
      case ScriptEvent::load_view: view_load(g, n); break;
      case ScriptEvent::load_picture: picture_load(g, n); break;
      case ScriptEvent::load_sound: sound_load(g, n); break;
      case ScriptEvent::draw_picture:
      case ScriptEvent::overlay_picture:
        if (picture_find(g, n)) picture_draw(g, n, event == ScriptEvent::overlay_picture);
        break;
      case ScriptEvent::discard_picture:
        if (picture_find(g, n)) picture_discard(g, n);
        break;
      case ScriptEvent::discard_view:
        if (view_find(g, n)) view_discard(g, n);
        break;
      case ScriptEvent::stamp: {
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
  obj_view_detach(o);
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
  save_fields([&](auto member, auto home, ApplyPhase = ApplyPhase::state) {
    if constexpr (OwnHome<decltype(home)>) decltype(home)::capture(g, r.*member);
    else value_copy(r.*member, home(g));
  });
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

namespace {
// Puts back the fields restored in `phase`.
void fields_apply(Game& g, const SaveRecord& r, ApplyPhase phase) {
  save_fields([&](auto member, auto home, ApplyPhase when = ApplyPhase::state) {
    if (when != phase) return;
    if constexpr (OwnHome<decltype(home)>) decltype(home)::apply(g, r.*member);
    else value_copy(home(g), r.*member);
  });
}

// Nothing of the running game's resources stays, and no object points into a view while
// they are rebuilt. The logics that are running (the one that asked for the restore,
// perhaps loaded only for its call) are handed back, to stay allocated until the replay has
// loaded the saved ones: the callers tell their records by address, which a new record
// must not take over.
std::unique_ptr<LogicRecord> resources_let_go(Game& g) {
  sound_stop(g);
  events_clear(g);
  objs_erase(g);
  for (AnimObj& o : g.view.objs) {
    o.flags = uint16_t(o.flags & ~(objf::drawn | objf::animated));
    obj_view_detach(o);
  }
  std::unique_ptr<LogicRecord> running = g.logic.head ? std::move(g.logic.head->next) : nullptr;
  resources_discard(g);
  volumes_close(g);
  return running;
}
}  // namespace

void save_apply(Game& g, const SaveRecord& r) {
  const std::unique_ptr<LogicRecord> running = resources_let_go(g);
  g.core.text_mode = 0;  // a save holds the picture, never the text screen
  fields_apply(g, r, ApplyPhase::state);
  g.state.vars[kVarKey] = 0;  // the key of the cycle that saved is not pressed again
  // The replay records nothing: the log is then put back entry for entry as it was saved,
  // with the entries a game dropped or never recorded left out as they were.
  const uint8_t no_log = g.state.flags[kFlagNoScriptLog];
  g.state.flags[kFlagNoScriptLog] = 1;
  pic_clear(g.pic, 0x40);
  log_replay(g, r.script_entries);
  g.state.flags[kFlagNoScriptLog] = no_log;
  fields_apply(g, r, ApplyPhase::after_replay);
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

// ---- The fields whose capture or apply is more than a copy ----
void SavedFlags::capture(const Game& g, decltype(SaveRecord::flags)& out) {
  value_copy(out, g.state.flags);
  // A restore does not play the sound on: the save holds it as stopped, its flag set as a
  // stop sets it, so that a game waiting for the flag goes on.
  if (g.sound.sound_playing) out[g.sound.sound_end_flag] = 1;
}
void SavedFlags::apply(Game& g, const decltype(SaveRecord::flags)& in) {
  for (size_t i = 0; i < in.size(); ++i) g.state.flags[i] = in[i] != 0;
}

void SavedItemRooms::capture(const Game& g, std::vector<uint8_t>& out) { out = item_rooms(g); }
void SavedItemRooms::apply(Game& g, const std::vector<uint8_t>& in) { item_rooms_set(g, in); }

void SavedObjects::capture(const Game& g, std::vector<SavedObject>& out) {
  for (const AnimObj& o : g.view.objs) out.push_back(object_save(g, o));
}
void SavedObjects::apply(Game& g, const std::vector<SavedObject>& in) {
  for (size_t i = 0; i < in.size(); ++i) object_restore(g, g.view.objs[i], in[i]);
}

void SavedLogCapacity::capture(const Game& g, uint16_t& out) { out = uint16_t(g.logic.script.buffer.size() / 2); }
void SavedLogCapacity::apply(Game& g, const uint16_t& in) { g.logic.script.buffer.assign(size_t(in) * 2, 0); }

void SavedLogEntries::capture(const Game& g, std::vector<uint8_t>& out) {
  const ScriptLog& s = g.logic.script;
  out.assign(s.buffer.begin(), s.buffer.begin() + long(std::min<size_t>(s.count * 2u, s.buffer.size())));
}
void SavedLogEntries::apply(Game& g, const std::vector<uint8_t>& in) {
  ScriptLog& s = g.logic.script;
  const size_t n = std::min(in.size(), s.buffer.size());  // the check keeps it within the capacity
  std::copy_n(in.begin(), n, s.buffer.begin());
  s.count = uint16_t(n / 2);
}

void SavedScanStarts::capture(const Game& g, std::vector<SavedScan>& out) {
  for (const LogicRecord* lg = g.logic.head.get(); lg; lg = lg->next.get())
    if (lg->scan_start != lg->code && lg->scan_start > lg->code && lg->scan_start - lg->code <= 0xFFFF)
      out.push_back({lg->num, uint16_t(lg->scan_start - lg->code)});
}
void SavedScanStarts::apply(Game& g, const std::vector<SavedScan>& in) { scan_starts_restore(g, in); }

void SavedLineText::capture(const Game& g, std::array<char, 41>& out) { out = g.input.line.text; }
void SavedLineText::apply(Game& g, const std::array<char, 41>& in) {
  g.input.line.text = in;
  g.input.line.text.back() = 0;
}

void SavedLinePrev::capture(const Game& g, std::array<char, 41>& out) { out = g.input.line.input_prev; }
void SavedLinePrev::apply(Game& g, const std::array<char, 41>& in) {
  g.input.line.input_prev = in;
  g.input.line.input_prev.back() = 0;
}

void SavedLineLength::capture(const Game& g, uint16_t& out) { out = g.input.line.input_len; }
void SavedLineLength::apply(Game& g, const uint16_t& in) {
  LineState& line = g.input.line;
  line.input_len = uint16_t(strnlen(line.text.data(), std::min<size_t>(in, kInputLineMax)));
}

void SavedKeyMap::capture(const Game& g, decltype(SaveRecord::key_map)& out) {
  for (size_t i = 0; i < out.size(); ++i) out[i] = {g.input.key_map[i].key, g.input.key_map[i].controller};
}
void SavedKeyMap::apply(Game& g, const decltype(SaveRecord::key_map)& in) {
  for (size_t i = 0; i < in.size(); ++i) g.input.key_map[i] = {in[i].key, in[i].controller};
}

void SavedMenuEnabled::capture(const Game& g, std::vector<uint8_t>& out) {
  for (const Menu& m : g.menu.menus)
    for (const MenuItem& it : m.items) out.push_back(it.enabled ? 1 : 0);
}
void SavedMenuEnabled::apply(Game& g, const std::vector<uint8_t>& in) {
  if (in.size() != menu_item_count(g)) return;
  size_t i = 0;
  for (Menu& m : g.menu.menus)
    for (MenuItem& it : m.items) it.enabled = in[i++];
}

void SavedPictureRow::capture(const Game& g, uint8_t& out) { out = g.text.picture_row; }
void SavedPictureRow::apply(Game& g, const uint8_t& in) {
  g.text.picture_row = in;
  g.screen.picture_top = uint16_t(8 * in);  // as cmd.config.screen sets it
}

void SavedViewKind::capture(const Game& g, const AnimObj& o, SavedView& out) { out = view_kind(g, o); }
