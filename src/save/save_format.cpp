// The save file's bytes: a versioned header, the state record and a checksum over it all.
#include <cstring>

#include "save/save.h"

namespace {
// Turns a SaveRecord into the bytes of a slot file and back. Writer appends numbers low byte first
// and Reader takes them in the same order; body_write and body_read pair up field by field with no
// tags between, so a change to one must be made in the other and needs a new kSaveVersion.
// save_encode puts the header before the body and a checksum of all that after it; save_decode
// tests magic, version and checksum before it parses the fields. save_peek reads just the header.
constexpr char kMagic[8] = {'T', 'W', 'K', 'S', 'A', 'V', 'E', '\n'};
constexpr size_t kMaxTable = 4096;  // more items, objects or log entries than any game has

struct Writer {
  std::vector<uint8_t> out;
  void u8(uint8_t v) { out.push_back(v); }
  void u16(uint16_t v) {
    u8(uint8_t(v & 0xFF));
    u8(uint8_t(v >> 8));
  }
  void u32(uint32_t v) {
    u16(uint16_t(v & 0xFFFF));
    u16(uint16_t(v >> 16));
  }
  void s16(int16_t v) { u16(uint16_t(v)); }
  void raw(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  }
  void text(const std::string& s) {
    u16(uint16_t(s.size()));
    raw(s.data(), s.size());
  }
  void bytes(const std::vector<uint8_t>& v) {
    u16(uint16_t(v.size()));
    raw(v.data(), v.size());
  }
};

// Reads in order; once a read would pass the end every later read gives zeros and ok
// stays false, so a short file is found at the end without a check after each field.
struct Reader {
  const std::vector<uint8_t>& in;
  size_t at = 0, end = 0;
  bool ok = true;
  bool take(size_t n) {
    // Since at never passes end, the subtraction can't wrap, while at + n could for a huge n. With
    // at 8 and end 10, asking for 3 fails. A good take moves nothing: the caller advances at.
    if (!ok || end - at < n) return ok = false;
    return true;
  }
  uint8_t u8() { return take(1) ? in[at++] : 0; }
  uint16_t u16() {
    // Read in a statement of its own, since the two sides of | may be evaluated in either order.
    const uint16_t lo = u8();
    return uint16_t(lo | (u8() << 8));
  }
  uint32_t u32() {
    const uint32_t lo = u16();
    return lo | (uint32_t(u16()) << 16);
  }
  int16_t s16() { return int16_t(u16()); }
  void raw(void* p, size_t n) {
    // On a failed read the target keeps what it held. An n of 0 is left out because the data() of
    // an empty vector may be null, which memcpy must not be given.
    if (n != 0 && take(n)) std::memcpy(p, in.data() + at, n), at += n;
  }
  std::string text(size_t limit) {
    const size_t n = u16();
    if (n > limit || !take(n)) return ok = false, std::string();
    std::string s(reinterpret_cast<const char*>(in.data() + at), n);
    at += n;
    return s;
  }
  std::vector<uint8_t> bytes(size_t limit) {
    const size_t n = u16();
    if (n > limit || !take(n)) return ok = false, std::vector<uint8_t>();
    std::vector<uint8_t> v(in.begin() + long(at), in.begin() + long(at + n));
    at += n;
    return v;
  }
};

void object_write(Writer& w, const SavedObject& o) {
  for (uint8_t b : {o.st, o.stc, o.num}) w.u8(b);
  w.s16(o.x);
  w.s16(o.y);
  for (uint8_t b : {o.v_cur, o.l_cur, o.l_total, o.c_cur, o.c_total, o.cc_w, o.cc_h}) w.u8(b);
  for (int16_t v : {o.xc, o.yc, o.xs, o.ys}) w.s16(v);
  for (uint8_t b : {o.step, o.ct, o.ctcopy, o.dir, o.mot, o.cyc, o.pri}) w.u8(b);
  w.u16(o.flags);
  for (uint8_t b : {o.u27, o.u28, uint8_t(o.u29), o.u2A, uint8_t(o.view)}) w.u8(b);
}

SavedObject object_read(Reader& r) {
  SavedObject o{};
  for (uint8_t* b : {&o.st, &o.stc, &o.num}) *b = r.u8();
  o.x = r.s16();
  o.y = r.s16();
  for (uint8_t* b : {&o.v_cur, &o.l_cur, &o.l_total, &o.c_cur, &o.c_total, &o.cc_w, &o.cc_h}) *b = r.u8();
  for (int16_t* v : {&o.xc, &o.yc, &o.xs, &o.ys}) *v = r.s16();
  for (uint8_t* b : {&o.step, &o.ct, &o.ctcopy, &o.dir, &o.mot, &o.cyc, &o.pri}) *b = r.u8();
  o.flags = r.u16();
  o.u27 = r.u8();
  o.u28 = r.u8();
  o.u29 = int8_t(r.u8());
  o.u2A = r.u8();
  const uint8_t view = r.u8();
  // A value above 2 names no SavedView. The object is still returned, but with ok false the loop
  // in body_read stops and save_decode drops the record.
  if (view > uint8_t(SavedView::kept)) r.ok = false;
  o.view = SavedView(view);
  return o;
}

void body_write(Writer& w, const SaveRecord& s) {
  w.raw(s.flags.data(), s.flags.size());
  w.raw(s.vars.data(), s.vars.size());
  for (const auto& str : s.strings) w.raw(str.data(), str.size());
  w.bytes(s.item_rooms);
  w.u16(uint16_t(s.objects.size()));
  for (const SavedObject& o : s.objects) object_write(w, o);
  for (uint16_t v : {s.horizon, s.block_on, s.block_x1, s.block_y1, s.block_x2, s.block_y2, s.player_control,
                     s.script_size, s.script_capacity, s.script_saved_count, s.script_largest})
    w.u16(v);
  w.u8(s.script_recording);
  // Counts entries, not bytes: 6 bytes are written as 3, and body_read doubles it again.
  w.u16(uint16_t(s.script_entries.size() / 2));
  w.raw(s.script_entries.data(), s.script_entries.size());
  w.u16(uint16_t(s.scan_starts.size()));
  for (const SavedScan& scan : s.scan_starts) w.u8(scan.logic), w.u16(scan.offset);
  w.raw(s.line_text.data(), s.line_text.size());
  w.raw(s.line_prev.data(), s.line_prev.size());
  w.u16(s.line_len);
  w.u16(s.line_accepted);
  w.u8(s.cursor_char);
  w.u16(s.status_on);
  for (const SavedKey& k : s.key_map) w.u16(k.key), w.u16(k.controller);
  w.bytes(s.menu_enabled);
  for (uint16_t v : {s.attr_fg, s.attr_fill, s.attr_attr}) w.u16(v);
  for (uint8_t b : {s.picture_row, s.input_row, s.status_row}) w.u8(b);
  w.u16(s.dialogue_flag);
  w.u8(s.stop_on_release);
}

void body_read(Reader& r, SaveRecord& s) {
  r.raw(s.flags.data(), s.flags.size());
  r.raw(s.vars.data(), s.vars.size());
  for (auto& str : s.strings) r.raw(str.data(), str.size());
  s.item_rooms = r.bytes(kMaxTable);
  const size_t objects = r.u16();
  // A count of 4097 clears ok, so the loop doesn't start; a short file clears it midway, so the
  // loop ends there instead of adding zeroed objects up to the count.
  if (objects > kMaxTable) r.ok = false;
  for (size_t i = 0; i < objects && r.ok; ++i) s.objects.push_back(object_read(r));
  for (uint16_t* v : {&s.horizon, &s.block_on, &s.block_x1, &s.block_y1, &s.block_x2, &s.block_y2,
                      &s.player_control, &s.script_size, &s.script_capacity, &s.script_saved_count,
                      &s.script_largest})
    *v = r.u16();
  s.script_recording = r.u8();
  const size_t entries = r.u16();
  // Makes sure the bytes are there before the resize, and raw then copies them: 3 entries need 6
  // bytes.
  if (entries != 0 && r.take(entries * 2)) {
    s.script_entries.resize(entries * 2);
    r.raw(s.script_entries.data(), entries * 2);
  }
  const size_t scans = r.u16();
  if (scans > 256) r.ok = false;  // one a logic at most
  for (size_t i = 0; i < scans && r.ok; ++i) {
    SavedScan scan{};
    scan.logic = r.u8();
    scan.offset = r.u16();
    s.scan_starts.push_back(scan);
  }
  r.raw(s.line_text.data(), s.line_text.size());
  r.raw(s.line_prev.data(), s.line_prev.size());
  s.line_len = r.u16();
  s.line_accepted = r.u16();
  s.cursor_char = r.u8();
  s.status_on = r.u16();
  for (SavedKey& k : s.key_map) k.key = r.u16(), k.controller = r.u16();
  s.menu_enabled = r.bytes(kMaxTable);
  for (uint16_t* v : {&s.attr_fg, &s.attr_fill, &s.attr_attr}) *v = r.u16();
  for (uint8_t* b : {&s.picture_row, &s.input_row, &s.status_row}) *b = r.u8();
  s.dialogue_flag = r.u16();
  s.stop_on_release = r.u8();
}
}  // namespace

// Inverting at the start undoes the inversion at the end, so an earlier result passed in as crc is
// carried on: two calls in a row give the same value as one call on both pieces joined.
// game_fingerprint relies on this.
uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0 - 1 is all ones and 0 - 0 is zero, so the constant is XORed in just when the bit shifted
    // out is 1.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::vector<uint8_t> save_encode(const SaveRecord& r) {
  Writer w;
  w.raw(kMagic, sizeof kMagic);
  w.u16(kSaveVersion);
  w.text(r.game_id);
  w.u32(r.fingerprint);
  w.text(r.description);
  Writer body;
  body_write(body, r);
  w.u32(uint32_t(body.out.size()));
  w.raw(body.out.data(), body.out.size());
  w.u32(crc32(w.out.data(), w.out.size()));
  return w.out;
}

bool save_peek(const std::vector<uint8_t>& bytes, std::string& game_id, std::string& description) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return false;
  // Here end takes in the checksum, which is not tested, so a save with a damaged body can still
  // be listed by its description.
  Reader r{bytes, sizeof kMagic, bytes.size()};
  r.u16();  // the version: save_decode judges it
  std::string id = r.text(255);
  r.u32();
  std::string text = r.text(kSaveDescriptionMax);
  if (!r.ok) return false;
  game_id = std::move(id);
  description = std::move(text);
  return true;
}

std::optional<std::string> save_decode(const std::vector<uint8_t>& bytes, SaveRecord& out) {
  if (bytes.size() < sizeof kMagic + 2 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return "This is not a saved game.";
  if (bytes.size() < sizeof kMagic + 2 + 4) return "The saved game is damaged.";
  const size_t body_end = bytes.size() - 4;
  const uint32_t stored = uint32_t(bytes[body_end]) | uint32_t(bytes[body_end + 1]) << 8 |
                          uint32_t(bytes[body_end + 2]) << 16 | uint32_t(bytes[body_end + 3]) << 24;
  // Stops short of the checksum, so no field can be read out of its bytes.
  Reader r{bytes, sizeof kMagic, body_end};
  const uint16_t version = r.u16();
  // Comes before the checksum test, so a file of a later format gets this message even if its last
  // four bytes don't match.
  if (version > kSaveVersion) return "A newer Tarnwick saved it.";
  if (crc32(bytes.data(), body_end) != stored) return "The saved game is damaged.";
  // Comes after the checksum test, so a version damaged from 2 to 1 is reported as damage.
  if (version != kSaveVersion) return "An older Tarnwick saved it, in a form this one does not read.";
  SaveRecord s;
  s.game_id = r.text(255);
  s.fingerprint = r.u32();
  s.description = r.text(kSaveDescriptionMax);
  const size_t body = r.u32();
  // The stored size must end exactly at the checksum, with neither a gap nor an overlap.
  if (!r.take(body) || r.at + body != body_end) return "The saved game is damaged.";
  body_read(r, s);
  // Catches counts that disagree with the size: ok is false when the fields want more than the
  // body holds, and at falls short when they leave bytes over.
  if (!r.ok || r.at != body_end) return "The saved game is damaged.";
  out = std::move(s);
  return std::nullopt;
}
