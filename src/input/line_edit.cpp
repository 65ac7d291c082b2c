// The modal line editor and the two commands that ask the player for an answer with it.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "core/game.h"
#include "input/key_codes.h"
#include "input/line_input.h"
#include "text/text.h"

namespace {
constexpr uint16_t kStringPromptWidth = 64;  // longer lines wrap at the screen's edge
constexpr uint16_t kNumPromptWidth = 40;
constexpr size_t kNumAnswerSize = 4;  // three digits and the terminator
constexpr uint8_t kLastRow = kTextRows - 1;

// The prompt's expanded text at the text cursor. Headless runs also echo it.
void prompt_show(Game& g, const char* message, uint16_t width) {
  const Expanded e = text_expand(g, message, width);
  g.platform->window_text(e.text);
  for (char c : e.text) char_put(g, uint8_t(c));
}

// Leading spaces, then decimal digits up to the first other character, as a 16-bit value.
uint16_t number_read(const char* text) {
  while (*text == ' ') ++text;
  uint16_t n = 0;
  for (; *text >= '0' && *text <= '9'; ++text) n = uint16_t(n * 10 + (*text - '0'));
  return n;
}
}  // namespace

int line_edit(Game& g, char* dest, size_t size) {
  const size_t n = std::min<size_t>(size, kInputLineMax);
  const size_t keep = n > 0 ? n - 1 : 0;  // characters the editor takes
  std::string text(dest, strnlen(dest, keep));
  for (char c : text) char_put(g, uint8_t(c));
  for (;;) {
    input_cursor_show(g);
    const uint16_t key = key_wait(g);
    input_cursor_hide(g);
    switch (key) {
      case kCtrlC:
      case kCtrlX:
        for (; !text.empty(); text.pop_back()) char_put(g, kBackspace);
        break;
      case kBackspace:
        if (!text.empty()) {
          text.pop_back();
          char_put(g, kBackspace);
        }
        break;
      case kLineFeed:  // CTRL+J: as on the input line, it would only break the answer's row
        break;
      case kEnter:
        if (n > 0) std::memcpy(dest, text.c_str(), text.size() + 1);
        return kEnter;
      case kEsc: return kEsc;
      default:
        // An unbound function key or ALT letter has no character: dropped (see input_key).
        if (text.size() < keep && (key & 0xFF) != 0) {
          text += char(key & 0xFF);
          char_put(g, key);
        }
        break;
    }
  }
}

CodePos cmd_get_string(Game& g, CodePos ip, ArgMask mask) {
  const uint8_t s = arg_value(g, ip, mask, 0), row = arg_value(g, ip, mask, 2);
  const uint8_t col = arg_value(g, ip, mask, 3), max = arg_value(g, ip, mask, 4);
  const char* message = message_text(g, arg_value(g, ip, mask, 1));  // may raise error 14: first
  const bool cursor_was_shown = g.input.line.cursor_shown != 0;
  input_cursor_hide(g);
  cursor_push(g);
  // A string number past the strings is asked for all the same; the answer is dropped.
  std::array<char, kInputLineMax> scratch{};
  char* dest = s < g.state.strings.size() ? g.state.strings[s].data() : scratch.data();
  dest[0] = 0;
  if (row <= kLastRow) cursor_set(g, row, col);  // otherwise where the text cursor is
  prompt_show(g, message, kStringPromptWidth);
  line_edit(g, dest, max < kInputLineMax ? size_t(max) + 1 : size_t(kInputLineMax));
  cursor_pop(g);
  if (cursor_was_shown) input_cursor_show(g);
  return ip + 5;
}

CodePos cmd_get_num(Game& g, CodePos ip, ArgMask mask) {
  const char* message = message_text(g, arg_value(g, ip, mask, 0));
  const uint8_t var = code_arg(g, ip, 1);
  input_cursor_hide(g);
  cursor_set(g, g.text.input_row, 0);
  prompt_show(g, message, kNumPromptWidth);  // over the input row, not cleared first
  input_cursor_show(g);
  std::array<char, kNumAnswerSize> answer{};  // ESC leaves it empty: 0
  line_edit(g, answer.data(), answer.size());
  input_line_redraw(g);
  g.state.vars[var] = uint8_t(number_read(answer.data()));
  return ip + 2;
}
