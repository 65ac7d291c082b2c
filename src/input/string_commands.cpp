// The game strings: reading one as a text, and the commands that fill them and the game
// identifier.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/game.h"
#include "input/line_input.h"

namespace {
// At most 40 bytes of text into string s; a string of 40 has no terminator. A number past
// the 12 strings takes nothing.
void string_store(Game& g, uint8_t s, std::string_view text) {
  if (s >= g.state.strings.size()) return;
  auto& dst = g.state.strings[s];
  const size_t n = std::min(text.size(), dst.size());
  std::copy_n(text.data(), n, dst.data());
  if (n < dst.size()) dst[n] = 0;
}
}  // namespace

// A message that gives no text leaves the string as it is.
CodePos cmd_set_string(Game& g, CodePos ip, ArgMask mask) {
  const uint8_t s = arg_value(g, ip, mask, 0);
  if (const char* m = message_text(g, arg_value(g, ip, mask, 1))) string_store(g, s, m);
  return ip + 2;
}

// A word number past the parsed words gives an empty string.
CodePos cmd_word_to_string(Game& g, CodePos ip, ArgMask mask) {
  string_store(g, arg_value(g, ip, mask, 0), word_text(g, arg_value(g, ip, mask, 1)));
  return ip + 2;
}

CodePos cmd_set_game_id(Game& g, CodePos ip, ArgMask mask) {
  if (const char* m = message_text(g, arg_value(g, ip, mask, 0))) {
    g.core.game_id.assign(m, strnlen(m, kGameIdMax));  // names the save folder
    g.platform->window_title(g.core.game_id);
  }
  return ip + 1;
}
