// Key names of headless scripts and the events a US keyboard gives for them.
#include "platform/headless/key_names.h"
#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include "platform/keys.h"

namespace {

// Turns a key name or a single character into one keystroke: symbol, modifier bits and character.
// key_name_parse strips the prefixes, resolves what is left through base_key, then adjusts the
// character for SHIFT and after that for CTRL. Single characters go through key_from_char, which
// may set the SHIFT bit itself, so prefixes OR their bits into the result. The tables are constant
// and nothing is kept between calls.
struct NamedKey {
  const char* name;
  uint16_t sym;
  uint16_t unicode;
};

constexpr std::array<NamedKey, 27> kNamedKeys{{
    {"ENTER", key::enter, 13},     {"ESC", key::escape, 27},     {"BACKSPACE", key::backspace, 8},
    {"DELETE", key::del, 127},     {"TAB", key::tab, 9},         {"SPACE", key::space, 32},
    {"UP", key::up, 0},            {"DOWN", key::down, 0},       {"LEFT", key::left, 0},
    {"RIGHT", key::right, 0},      {"HOME", key::home, 0},       {"END", key::end, 0},
    {"PGUP", key::pgup, 0},        {"PGDN", key::pgdn, 0},       {"KP5", key::kp5, 0},
    {"KPENTER", key::kp_enter, 13}, {"SCROLLLOCK", key::scrolllock, 0},
    {"F1", key::f1, 0},            {"F2", key::f1 + 1, 0},       {"F3", key::f1 + 2, 0},
    {"F4", key::f1 + 3, 0},        {"F5", key::f1 + 4, 0},       {"F6", key::f1 + 5, 0},
    {"F7", key::f1 + 6, 0},        {"F8", key::f1 + 7, 0},       {"F9", key::f1 + 8, 0},
    {"F10", key::f10, 0},
}};

// Shifted symbols of a US keyboard and the keys they are on.
constexpr const char* kShifted = "~!@#$%^&*()_+{}|:\"<>?";
// Paired with kShifted by position, so both strings must keep the same length and order: '@' is at
// index 2 there, and index 2 here is '2'.
constexpr const char* kUnshifted = "`1234567890-=[]\\;',./";

// Only `a` is converted, so `b` must already be upper case.
bool iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

bool take_prefix(std::string_view& name, std::string_view prefix) {
  // A prefix with nothing after it is not taken: "CTRL++" leaves "+", while "ALT+" stays whole and
  // then fails in base_key.
  if (name.size() <= prefix.size() || !iequal(name.substr(0, prefix.size()), prefix)) return false;
  name.remove_prefix(prefix.size());
  return true;
}

bool is_letter(uint16_t sym) { return sym >= 'a' && sym <= 'z'; }

// The character a key gives with SHIFT held.
uint16_t shifted(uint16_t sym, uint16_t unicode) {
  if (is_letter(sym)) return uint16_t(sym - 32);
  // The bounds matter: strchr would find the terminator for 0, and a symbol above 127 would be cut
  // to a char, so SCROLLLOCK (302) would become 46, '.', and give '>'.
  if (sym > 0 && sym < 128) {
    const char* at = std::strchr(kUnshifted, char(sym));
    if (at != nullptr) return uint16_t(kShifted[at - kUnshifted]);
  }
  return unicode;
}

// The control character a key gives with CTRL held, as an X keyboard maps it.
uint16_t controlled(uint16_t unicode) {
  // Both cases of a letter agree: 'c' (0x63) and 'C' (0x43) give 3.
  if (unicode >= 0x40 && unicode <= 0x7E) return unicode & 0x1F;
  if (unicode == ' ' || unicode == '2') return 0;
  if (unicode >= '3' && unicode <= '7') return uint16_t(unicode - '3' + 27);
  if (unicode == '8') return 127;
  if (unicode == '/') return 31;
  return unicode;
}

bool base_key(std::string_view name, KeyStroke& out) {
  if (name.size() == 1) return key_from_char(name[0], out) && name[0] != '\t';
  for (const NamedKey& k : kNamedKeys) {
    if (iequal(name, k.name)) {
      out = KeyStroke{k.sym, 0, k.unicode};
      return true;
    }
  }
  return false;
}

}  // namespace

bool key_from_char(char c, KeyStroke& out) {
  unsigned char u = static_cast<unsigned char>(c);
  if (c == '\t') {
    out = KeyStroke{key::tab, 0, 9};
    return true;
  }
  if (u < 32 || u > 126) return false;
  out = KeyStroke{u, 0, u};
  if (c >= 'A' && c <= 'Z') {
    out.sym = uint16_t(u + 32);
    out.mod = keymod::lshift;
  } else if (const char* at = std::strchr(kShifted, c)) {
    out.sym = uint16_t(static_cast<unsigned char>(kUnshifted[at - kShifted]));
    out.mod = keymod::lshift;
  }
  return true;
}

bool key_name_parse(std::string_view name, KeyStroke& out) {
  bool alt = false, ctrl = false, shift = false;
  // Prefixes may come in any order and may repeat; the loop ends at the first pass that takes
  // none.
  for (bool more = true; more;) {
    more = false;
    if (take_prefix(name, "ALT+")) more = alt = true;
    else if (take_prefix(name, "CTRL+")) more = ctrl = true;
    else if (take_prefix(name, "SHIFT+")) more = shift = true;
  }
  if (!base_key(name, out)) return false;
  if (shift) {
    out.mod |= keymod::lshift;
    out.unicode = shifted(out.sym, out.unicode);
  }
  if (ctrl) {
    out.mod |= keymod::lctrl;
    // Works on the shifted character: CTRL+SHIFT+- turns '-' into '_' (0x5F) and then 31, while
    // CTRL+- stays 45.
    out.unicode = controlled(out.unicode);
  }
  if (alt) out.mod |= keymod::lalt;  // an X keyboard still gives the plain character
  return true;
}
