// The test compare.strings: two strings equal once case, blanks and punctuation are ignored.
#include <cctype>
#include <string>
#include <string_view>

#include "core/game.h"
#include "logic/test_handlers.h"

namespace {
constexpr std::string_view kIgnored = " \t.,;:'!-";

// String n up to its NUL (or all 40 bytes), a string past the 12 reading as empty.
std::string_view string_at(const Game& g, uint8_t n) {
  if (n >= g.state.strings.size()) return {};
  const auto& s = g.state.strings[n];
  size_t len = 0;
  while (len < s.size() && s[len] != 0) ++len;
  return {s.data(), len};
}

std::string compared_form(std::string_view s) {
  std::string out;
  for (char c : s)
    if (kIgnored.find(c) == std::string_view::npos) out += char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

bool strings_match(std::string_view a, std::string_view b) { return compared_form(a) == compared_form(b); }

int test_compare_strings(Game& g) {
  const uint8_t a = arg_value(g, g.logic.ip, 0), b = arg_value(g, g.logic.ip, 1);
  g.logic.ip += 2;
  return strings_match(string_at(g, a), string_at(g, b));
}
