// word_lookup: one word of a cleaned line looked up in the vocabulary in its file form.
#include "input/parser.h"

namespace {
constexpr size_t kIndexBytes = 52;  // 26 big-endian letter offsets, a to z
constexpr uint8_t kLastChar = 0x80;  // bit 7 marks an entry's last character

// Lower-cases A to Z only; other bytes compare as they are.
uint8_t lower(char c) {
  const uint8_t b = uint8_t(c);
  return (b >= 'A' && b <= 'Z') ? uint8_t(b - 'A' + 'a') : b;
}

// The letter's first entry; 0 when no word begins with it or the index is cut off.
size_t letter_offset(std::span<const uint8_t> v, int letter) {
  const size_t at = size_t(2 * letter);
  if (at + 1 >= v.size() || at + 1 >= kIndexBytes) return 0;
  return size_t(v[at]) << 8 | v[at + 1];
}

// Ends the word at `pos` at its next space.
void word_end_at_space(char* buf, size_t pos) {
  while (buf[pos] != 0 && buf[pos] != ' ') ++pos;
  buf[pos] = 0;
}

// The scan of one letter's entries. Every read is checked against the vocabulary's size:
// running out of data ends the scan with the best match found so far.
struct Scan {
  std::span<const uint8_t> v;
  const char* in;  // the word being looked up, NUL-terminated
  size_t at;       // the next vocabulary byte
  size_t matched = 0;
  bool found = false;
  uint16_t number = 0;
  size_t next = 0;  // where the word after a match starts, counted from `in`

  bool more() const { return at < v.size(); }
  // Passes over the rest of an entry's characters and its number; false when cut off.
  bool entry_skip() {
    while (more() && !(v[at] & kLastChar)) ++at;
    if (!more()) return false;
    at += 3;  // the last character, then the number
    return at <= v.size();
  }
  // Compares the entry's remaining characters with the input; false when the data ends.
  bool entry_compare() {
    while (more()) {
      const uint8_t stored = v[at];
      const char c = in[matched];
      if (c == 0 || (stored & 0x7F) != (lower(c) ^ 0x7F)) return entry_skip();  // a difference
      ++at;
      ++matched;
      if (stored & kLastChar) {
        if (at + 2 > v.size()) return false;
        const uint16_t num = uint16_t(v[at] << 8 | v[at + 1]);
        at += 2;
        if (in[matched] == 0 || in[matched] == ' ') {  // a whole word: the longest so far
          found = true;
          number = num;
          next = in[matched] == ' ' ? matched + 1 : matched;
        }
        return true;
      }
    }
    return false;
  }
  void run() {
    while (more()) {
      const uint8_t shared = v[at++];
      const bool ok = shared == matched ? entry_compare() : entry_skip();
      if (!ok || in[matched] == 0) return;
      if (!more() || v[at] < matched) return;  // the entries have moved past the input
    }
  }
};
}  // namespace

uint16_t word_lookup(std::span<const uint8_t> vocabulary, char* buf, size_t& pos) {
  const uint8_t c = lower(buf[pos]);
  if (c < 'a' || c > 'z') {
    word_end_at_space(buf, pos);
    return kWordUnknown;
  }
  // A leading "a" or "i" with more after it is dropped unless the vocabulary knows better.
  bool have_next = false;
  uint16_t result = kWordUnknown;
  size_t next = 0;
  if ((c == 'a' || c == 'i') && buf[pos + 1] != 0) {
    have_next = true;
    result = kWordIgnored;
    next = buf[pos + 1] == ' ' ? pos + 2 : pos + 1;
  }
  if (const size_t offset = letter_offset(vocabulary, c - 'a')) {
    Scan scan{vocabulary, buf + pos, offset};
    scan.run();
    if (scan.found) {
      have_next = true;
      result = scan.number;
      next = pos + scan.next;
    }
  }
  if (!have_next) {
    word_end_at_space(buf, pos);
    return kWordUnknown;
  }
  pos = next;
  if (buf[pos] != 0) buf[pos - 1] = 0;  // the space after the word ends its text
  return result;
}
