// The save file's bytes: a versioned header, the state record and a checksum over it all.
#include <cstring>

#include "save/save.h"
#include "save/save_fields.h"

namespace {
// Eight characters with no terminating zero, so sizeof kMagic is the exact count written and
// compared.
constexpr char kMagic[8] = {'T', 'W', 'K', 'S', 'A', 'V', 'E', '\n'};
constexpr size_t kMaxTable = 4096;  // more items, objects or log entries than any game has
}  // namespace

// Appends to out and never goes back over it, so a length or checksum must be known before it is
// written. Text and byte strings carry a 16-bit count, so they must stay within 65535 bytes to
// read back whole.
struct SaveWriter {
  std::vector<uint8_t> out;
  void u8(uint8_t v) { out.push_back(v); }
  // Low byte first whatever the machine's own order: 0x1234 becomes 34 12.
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
struct SaveReader {
  const std::vector<uint8_t>& in;
  size_t at = 0, end = 0;
  bool ok = true;
  bool take(size_t n) {
    // Subtracting cannot wrap, since at never passes end, whereas at + n could overflow for a huge
    // n.
    if (!ok || end - at < n) return ok = false;
    return true;
  }
  uint8_t u8() { return take(1) ? in[at++] : 0; }
  uint16_t u16() {
    // The low byte is read in a statement of its own because C++ does not fix which operand of |
    // is evaluated first.
    const uint16_t lo = u8();
    return uint16_t(lo | (u8() << 8));
  }
  uint32_t u32() {
    const uint32_t lo = u16();
    return lo | (uint32_t(u16()) << 16);
  }
  int16_t s16() { return int16_t(u16()); }
  void raw(void* p, size_t n) {
    if (n != 0 && take(n)) std::memcpy(p, in.data() + at, n), at += n;
  }
  std::string text(size_t limit) {
    const size_t n = u16();
    // A count above the limit fails the whole reader, not just this string, so the fields after it
    // read as zeros.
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

namespace {
// How many entries a table of the file may have.
template <class T> constexpr size_t kTableLimit = kMaxTable;
template <> constexpr size_t kTableLimit<SavedScan> = 256;  // one a logic at most

// A field's bytes by its type: little-endian numbers, tables element by element, and
// lists and byte strings after a 16-bit count.
void value_write(SaveWriter& w, uint8_t v) { w.u8(v); }
void value_write(SaveWriter& w, char v) { w.u8(uint8_t(v)); }
void value_write(SaveWriter& w, int8_t v) { w.u8(uint8_t(v)); }
void value_write(SaveWriter& w, uint16_t v) { w.u16(v); }
void value_write(SaveWriter& w, int16_t v) { w.s16(v); }
void value_write(SaveWriter& w, SavedView v) { w.u8(uint8_t(v)); }
void value_write(SaveWriter& w, const SavedKey& k) { w.u16(k.key), w.u16(k.controller); }
void value_write(SaveWriter& w, const SavedScan& s) { w.u8(s.logic), w.u16(s.offset); }
// Declared ahead of the templates so that their element calls can find it for a list of objects.
void value_write(SaveWriter& w, const SavedObject& o);
// Chosen over the vector template for plain bytes; the layout is the same, but the data goes out
// in one block.
void value_write(SaveWriter& w, const std::vector<uint8_t>& v) { w.bytes(v); }
// No count is written, as the type fixes the length; changing N therefore changes the file's form.
template <class T, size_t N>
void value_write(SaveWriter& w, const std::array<T, N>& a) {
  for (const T& e : a) value_write(w, e);
}
template <class T>
void value_write(SaveWriter& w, const std::vector<T>& v) {
  w.u16(uint16_t(v.size()));
  for (const T& e : v) value_write(w, e);
}

void value_read(SaveReader& r, uint8_t& v) { v = r.u8(); }
void value_read(SaveReader& r, char& v) { v = char(r.u8()); }
void value_read(SaveReader& r, int8_t& v) { v = int8_t(r.u8()); }
void value_read(SaveReader& r, uint16_t& v) { v = r.u16(); }
void value_read(SaveReader& r, int16_t& v) { v = r.s16(); }
void value_read(SaveReader& r, SavedView& v) {
  const uint8_t kind = r.u8();
  // The cast below would accept any byte, so a value past the last kind marks the file as bad
  // here.
  if (kind > uint8_t(SavedView::kept)) r.ok = false;
  v = SavedView(kind);
}
void value_read(SaveReader& r, SavedKey& k) { k.key = r.u16(), k.controller = r.u16(); }
void value_read(SaveReader& r, SavedScan& s) { s.logic = r.u8(), s.offset = r.u16(); }
void value_read(SaveReader& r, SavedObject& o);
void value_read(SaveReader& r, std::vector<uint8_t>& v) { v = r.bytes(kMaxTable); }
template <class T, size_t N>
void value_read(SaveReader& r, std::array<T, N>& a) {
  for (T& e : a) value_read(r, e);
}
template <class T>
void value_read(SaveReader& r, std::vector<T>& v) {
  const size_t n = r.u16();
  // Checked before the first element is added. The loop also watches ok, so a short file that
  // claims 4000 entries stops growing the list at the first failed read.
  if (n > kTableLimit<T>) r.ok = false;
  for (size_t i = 0; i < n && r.ok; ++i) value_read(r, v.emplace_back());
}

// Writing and reading both walk object_fields, which keeps their order the same; reordering its
// entries changes the file's form.
void value_write(SaveWriter& w, const SavedObject& o) {
  object_fields([&](auto member, auto) { value_write(w, o.*member); });
}
void value_read(SaveReader& r, SavedObject& o) {
  object_fields([&](auto member, auto) { value_read(r, o.*member); });
}

// A field with bytes of its own is written and read by its home.
template <class Home, class T>
concept OwnBytes = requires(SaveWriter& w, const T& v) { Home::write(w, v); };

void body_write(SaveWriter& w, const SaveRecord& s) {
  save_fields([&](auto member, auto home, ApplyPhase = ApplyPhase::state) {
    if constexpr (OwnBytes<decltype(home), decltype(s.*member)>) decltype(home)::write(w, s.*member);
    else value_write(w, s.*member);
  });
}

void body_read(SaveReader& r, SaveRecord& s) {
  // The test looks for the home's write even when reading, so a home that defines write needs a
  // matching read.
  save_fields([&](auto member, auto home, ApplyPhase = ApplyPhase::state) {
    if constexpr (OwnBytes<decltype(home), decltype(s.*member)>) decltype(home)::read(r, s.*member);
    else value_read(r, s.*member);
  });
}
}  // namespace

// The count is of two-byte entries, not bytes: 6 bytes are written with a count of 3. The log is
// thus not held to kMaxTable.
void SavedLogEntries::write(SaveWriter& w, const std::vector<uint8_t>& in) {
  w.u16(uint16_t(in.size() / 2));
  w.raw(in.data(), in.size());
}

void SavedLogEntries::read(SaveReader& r, std::vector<uint8_t>& out) {
  const size_t entries = r.u16();
  // The bytes are known to be there before out is resized, so a false count allocates nothing.
  if (entries != 0 && r.take(entries * 2)) {
    out.resize(entries * 2);
    r.raw(out.data(), entries * 2);
  }
}

// Passing an earlier result as crc continues it, because the first inversion undoes the last one.
// game_fingerprint chains its directories this way.
uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // The subtraction gives all ones when the low bit is set and zero otherwise, which applies the
    // polynomial without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::vector<uint8_t> save_encode(const SaveRecord& r) {
  SaveWriter w;
  w.raw(kMagic, sizeof kMagic);
  w.u16(kSaveVersion);
  w.text(r.game_id);
  w.u32(r.fingerprint);
  w.text(r.description);
  // The body goes to a writer of its own because its length stands before it in the file.
  SaveWriter body;
  body_write(body, r);
  w.u32(uint32_t(body.out.size()));
  w.raw(body.out.data(), body.out.size());
  // Computed before its own four bytes are appended, so it covers everything from the magic to the
  // end of the body.
  w.u32(crc32(w.out.data(), w.out.size()));
  return w.out;
}

// Reads just enough of the header to list a slot, without checking version or checksum; a slot
// listed with its description may still be refused by save_decode. The outputs change only on
// success.
bool save_peek(const std::vector<uint8_t>& bytes, std::string& game_id, std::string& description) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return false;
  SaveReader r{bytes, sizeof kMagic, bytes.size()};
  r.u16();  // the version: save_decode judges it
  std::string id = r.text(255);
  r.u32();
  std::string text = r.text(kSaveDescriptionMax);
  if (!r.ok) return false;
  game_id = std::move(id);
  description = std::move(text);
  return true;
}

// Returns nothing on success and a message on failure, in which case out is left untouched.
std::optional<std::string> save_decode(const std::vector<uint8_t>& bytes, SaveRecord& out) {
  if (bytes.size() < sizeof kMagic + 2 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return "This is not a saved game.";
  // Ten to thirteen bytes hold the magic and version but no checksum; stopping here also keeps the
  // subtraction below from reaching into the header.
  if (bytes.size() < sizeof kMagic + 2 + 4) return "The saved game is damaged.";
  const size_t body_end = bytes.size() - 4;
  const uint32_t stored = uint32_t(bytes[body_end]) | uint32_t(bytes[body_end + 1]) << 8 |
                          uint32_t(bytes[body_end + 2]) << 16 | uint32_t(bytes[body_end + 3]) << 24;
  SaveReader r{bytes, sizeof kMagic, body_end};
  const uint16_t version = r.u16();
  // Judged before the checksum, so a newer save is named as such even if its checksum would not
  // match here.
  if (version > kSaveVersion) return "A newer Tarnwick saved it.";
  if (crc32(bytes.data(), body_end) != stored) return "The saved game is damaged.";
  if (version != kSaveVersion) return "An older Tarnwick saved it, in a form this one does not read.";
  SaveRecord s;
  s.game_id = r.text(255);
  s.fingerprint = r.u32();
  s.description = r.text(kSaveDescriptionMax);
  const size_t body = r.u32();
  // The stated length must end exactly at the checksum, with no bytes between them.
  if (!r.take(body) || r.at + body != body_end) return "The saved game is damaged.";
  body_read(r, s);
  // Catches both a body that ran short or broke a limit and one with bytes left unread.
  if (!r.ok || r.at != body_end) return "The saved game is damaged.";
  out = std::move(s);
  return std::nullopt;
}
