// The test compare.strings: two strings equal once case, blanks and punctuation are ignored.
#include <cctype>
#include <string>
#include <string_view>

#include "core/game.h"
#include "logic/conditions.h"

namespace {
// Reduces both strings to a bare lower-case copy and compares the copies, so word breaks do not
// count either: "Don't go" and "dontgo" match.
constexpr std::string_view kIgnored = " \t.,;:'!-";

std::string compared_form(std::string_view s) {
  std::string out;
  // Without the cast, a character above 127 could reach tolower as a negative value, which is
  // undefined.
  for (char c : s)
    if (kIgnored.find(c) == std::string_view::npos) out += char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

// Strings made up only of ignored characters match each other and the empty string.
bool strings_match(std::string_view a, std::string_view b) { return compared_form(a) == compared_form(b); }

// A string number past the last string reads as empty; both argument bytes are passed over
// whatever the outcome.
TestResult test_compare_strings(Game& g, CodePos ip, ArgMask mask) {
  const uint8_t a = arg_value(g, ip, mask, 0), b = arg_value(g, ip, mask, 1);
  return {strings_match(game_string(g.state, a), game_string(g.state, b)), ip + 2};
}
