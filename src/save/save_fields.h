// The fields of a save, each named once, in the order of the file: the record's member and
// where the running game keeps it. Capture, apply, encode and decode all walk these lists,
// so a new field is one line here (and its member in the record).
//
// A field's home is either a function of the game giving the place it lives in (a plain
// copy both ways), or a type of its own whose capture and apply say how it is taken and put
// back; such a type may also say how it is written and read when its bytes are not those
// of its C++ type.
#pragma once
#include "save/save.h"

struct AnimObj;
struct SaveWriter;
struct SaveReader;

// When a restore puts the field back: with the rest of the state, or once the script log's
// replay has loaded the resources again (what points into them, or the log itself).
enum class ApplyPhase : uint8_t { state, after_replay };

// ---- Fields whose capture or apply is more than a copy (save_state.cpp) ----
// The flags; a sound playing is saved as stopped, its flag set as a stop sets it.
struct SavedFlags {
  static void capture(const Game& g, decltype(SaveRecord::flags)& out);
  static void apply(Game& g, const decltype(SaveRecord::flags)& in);
};
struct SavedItemRooms {
  static void capture(const Game& g, std::vector<uint8_t>& out);
  static void apply(Game& g, const std::vector<uint8_t>& in);
};
// The objects get their views back from the replayed resources.
struct SavedObjects {
  static void capture(const Game& g, std::vector<SavedObject>& out);
  static void apply(Game& g, const std::vector<SavedObject>& in);
};
// The log's capacity is the size of its buffer, allocated anew on restore.
struct SavedLogCapacity {
  static void capture(const Game& g, uint16_t& out);
  static void apply(Game& g, const uint16_t& in);
};
// The log's entries, put back entry for entry after the replay; written as a count of
// entries and their bytes.
struct SavedLogEntries {
  static void capture(const Game& g, std::vector<uint8_t>& out);
  static void apply(Game& g, const std::vector<uint8_t>& in);
  static void write(SaveWriter& w, const std::vector<uint8_t>& in);  // save_format.cpp
  static void read(SaveReader& r, std::vector<uint8_t>& out);        // save_format.cpp
};
// The scan starts of the loaded logics moved from the start of their code.
struct SavedScanStarts {
  static void capture(const Game& g, std::vector<SavedScan>& out);
  static void apply(Game& g, const std::vector<SavedScan>& in);
};
// The typed and the last entered line, always ended by a NUL when put back.
struct SavedLineText {
  static void capture(const Game& g, std::array<char, 41>& out);
  static void apply(Game& g, const std::array<char, 41>& in);
};
struct SavedLinePrev {
  static void capture(const Game& g, std::array<char, 41>& out);
  static void apply(Game& g, const std::array<char, 41>& in);
};
// The typed length, never past the line's text when put back.
struct SavedLineLength {
  static void capture(const Game& g, uint16_t& out);
  static void apply(Game& g, const uint16_t& in);
};
struct SavedKeyMap {
  static void capture(const Game& g, decltype(SaveRecord::key_map)& out);
  static void apply(Game& g, const decltype(SaveRecord::key_map)& in);
};
// Per menu item; menus another run defined differently stay as they are.
struct SavedMenuEnabled {
  static void capture(const Game& g, std::vector<uint8_t>& out);
  static void apply(Game& g, const std::vector<uint8_t>& in);
};
// The picture's text row; the picture's place on the screen follows it.
struct SavedPictureRow {
  static void capture(const Game& g, uint8_t& out);
  static void apply(Game& g, const uint8_t& in);
};
// Which kind of view the object shows; a restore finds the view again from it.
struct SavedViewKind {
  static void capture(const Game& g, const AnimObj& o, SavedView& out);
};

// The state record's fields, after the file's header.
template <class Visit>
void save_fields(Visit&& v) {
  constexpr ApplyPhase kAfterReplay = ApplyPhase::after_replay;
  v(&SaveRecord::flags, SavedFlags{});
  v(&SaveRecord::vars, [](auto& g) -> auto& { return g.state.vars; });
  v(&SaveRecord::strings, [](auto& g) -> auto& { return g.state.strings; });
  v(&SaveRecord::item_rooms, SavedItemRooms{});
  v(&SaveRecord::objects, SavedObjects{}, kAfterReplay);
  v(&SaveRecord::horizon, [](auto& g) -> auto& { return g.view.horizon; });
  v(&SaveRecord::block_on, [](auto& g) -> auto& { return g.view.block_on; });
  v(&SaveRecord::block_x1, [](auto& g) -> auto& { return g.view.block_x1; });
  v(&SaveRecord::block_y1, [](auto& g) -> auto& { return g.view.block_y1; });
  v(&SaveRecord::block_x2, [](auto& g) -> auto& { return g.view.block_x2; });
  v(&SaveRecord::block_y2, [](auto& g) -> auto& { return g.view.block_y2; });
  v(&SaveRecord::player_control, [](auto& g) -> auto& { return g.core.player_control; });
  v(&SaveRecord::script_size, [](auto& g) -> auto& { return g.logic.script.size; }, kAfterReplay);
  v(&SaveRecord::script_capacity, SavedLogCapacity{}, kAfterReplay);
  v(&SaveRecord::script_saved_count, [](auto& g) -> auto& { return g.logic.script.saved_count; }, kAfterReplay);
  v(&SaveRecord::script_largest, [](auto& g) -> auto& { return g.logic.script.largest; }, kAfterReplay);
  v(&SaveRecord::script_recording, [](auto& g) -> auto& { return g.logic.script.recording; }, kAfterReplay);
  v(&SaveRecord::script_entries, SavedLogEntries{}, kAfterReplay);
  v(&SaveRecord::scan_starts, SavedScanStarts{}, kAfterReplay);
  v(&SaveRecord::line_text, SavedLineText{});
  v(&SaveRecord::line_prev, SavedLinePrev{});
  v(&SaveRecord::line_len, SavedLineLength{});
  v(&SaveRecord::line_accepted, [](auto& g) -> auto& { return g.input.line.input_accepted; });
  v(&SaveRecord::cursor_char, [](auto& g) -> auto& { return g.input.line.cursor_char; });
  v(&SaveRecord::status_on, [](auto& g) -> auto& { return g.menu.status_on; });
  v(&SaveRecord::key_map, SavedKeyMap{});
  v(&SaveRecord::menu_enabled, SavedMenuEnabled{});
  v(&SaveRecord::attr_fg, [](auto& g) -> auto& { return g.text.attrib.fg; });
  v(&SaveRecord::attr_fill, [](auto& g) -> auto& { return g.text.attrib.fill; });
  v(&SaveRecord::attr_attr, [](auto& g) -> auto& { return g.text.attrib.attr; });
  v(&SaveRecord::picture_row, SavedPictureRow{});
  v(&SaveRecord::input_row, [](auto& g) -> auto& { return g.text.input_row; });
  v(&SaveRecord::status_row, [](auto& g) -> auto& { return g.text.status_row; });
  v(&SaveRecord::dialogue_flag, [](auto& g) -> auto& { return g.text.dialogue_flag; });
  v(&SaveRecord::stop_on_release, [](auto& g) -> auto& { return g.input.stop_on_release; });
}

// An animated object's saved fields; the references into loaded views are not among them.
template <class Visit>
void object_fields(Visit&& v) {
  v(&SavedObject::st, [](auto& o) -> auto& { return o.st; });
  v(&SavedObject::stc, [](auto& o) -> auto& { return o.stc; });
  v(&SavedObject::num, [](auto& o) -> auto& { return o.num; });
  v(&SavedObject::x, [](auto& o) -> auto& { return o.x; });
  v(&SavedObject::y, [](auto& o) -> auto& { return o.y; });
  v(&SavedObject::v_cur, [](auto& o) -> auto& { return o.v_cur; });
  v(&SavedObject::l_cur, [](auto& o) -> auto& { return o.l_cur; });
  v(&SavedObject::l_total, [](auto& o) -> auto& { return o.l_total; });
  v(&SavedObject::c_cur, [](auto& o) -> auto& { return o.c_cur; });
  v(&SavedObject::c_total, [](auto& o) -> auto& { return o.c_total; });
  v(&SavedObject::cc_w, [](auto& o) -> auto& { return o.cc.w; });
  v(&SavedObject::cc_h, [](auto& o) -> auto& { return o.cc.h; });
  v(&SavedObject::xc, [](auto& o) -> auto& { return o.xc; });
  v(&SavedObject::yc, [](auto& o) -> auto& { return o.yc; });
  v(&SavedObject::xs, [](auto& o) -> auto& { return o.xs; });
  v(&SavedObject::ys, [](auto& o) -> auto& { return o.ys; });
  v(&SavedObject::step, [](auto& o) -> auto& { return o.step; });
  v(&SavedObject::ct, [](auto& o) -> auto& { return o.ct; });
  v(&SavedObject::ctcopy, [](auto& o) -> auto& { return o.ctcopy; });
  v(&SavedObject::dir, [](auto& o) -> auto& { return o.dir; });
  v(&SavedObject::mot, [](auto& o) -> auto& { return o.mot; });
  v(&SavedObject::cyc, [](auto& o) -> auto& { return o.cyc; });
  v(&SavedObject::pri, [](auto& o) -> auto& { return o.pri; });
  v(&SavedObject::flags, [](auto& o) -> auto& { return o.flags; });
  v(&SavedObject::u27, [](auto& o) -> auto& { return o.u27; });
  v(&SavedObject::u28, [](auto& o) -> auto& { return o.u28; });
  v(&SavedObject::u29, [](auto& o) -> auto& { return o.u29; });
  v(&SavedObject::u2A, [](auto& o) -> auto& { return o.u2A; });
  v(&SavedObject::view, SavedViewKind{});
}

// A field's home that is a type of its own rather than a place in the game.
template <class Home>
concept OwnHome = requires { &Home::capture; };
