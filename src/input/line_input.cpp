// The input line: typing, editing and entering it, its prompt and cursor character, and
// the commands that switch it on and off or type it again.
#include "input/line_input.h"

#include <algorithm>

#include "core/game.h"
#include "input/key_codes.h"
#include "text/text.h"

namespace {
constexpr uint16_t kPromptWidth = 40;

void line_append(LineState& l, char c) {
  l.text[l.input_len++] = c;
  l.text[l.input_len] = 0;
}

// ENTER on a line with text: it becomes the previous line and goes to the parser.
void line_enter(Game& g) {
  LineState& l = g.input.line;
  l.input_prev = l.text;
  parse_line(g, std::string_view(l.text.data(), l.input_len));
  l.input_len = 0;
  l.text[0] = 0;
  input_line_redraw(g);
}
}  // namespace

int input_limit(const Game& g) {
  int limit = g.text.dialogue_flag ? kDialogueLineMax : kInputLineMax - int(game_string(g.state, 0).size());
  if (g.input.line.cursor_char != 0) --limit;
  limit = std::min<int>(limit, g.state.vars[kVarInputMax]);
  return std::clamp(limit, 0, kInputLineMax);  // never past the line's buffer
}

void input_key(Game& g, uint16_t key) {
  LineState& l = g.input.line;
  const int limit = input_limit(g);
  input_cursor_hide(g);
  switch (key) {
    case kBackspace:
      if (l.input_len > 0) {
        l.text[--l.input_len] = 0;
        char_put(g, kBackspace);
      }
      break;
    case kLineFeed: break;
    case kEnter:
      if (l.input_len > 0) line_enter(g);
      break;
    default:
      // A code whose low byte is 0 (an unbound function key or ALT letter) would end the
      // line early for the parser while showing a blank: it is dropped.
      if (l.input_len < limit && (key & 0xFF) != 0) {
        line_append(l, char(key & 0xFF));
        char_put(g, key);
      }
      break;
  }
  input_cursor_show(g);
}

void input_cursor_show(Game& g) {
  LineState& l = g.input.line;
  if (l.cursor_shown) return;
  l.cursor_shown = 1;
  if (l.cursor_char != 0) char_put(g, l.cursor_char);
}

void input_cursor_hide(Game& g) {
  LineState& l = g.input.line;
  if (!l.cursor_shown) return;
  l.cursor_shown = 0;
  if (l.cursor_char != 0) char_put(g, kBackspace);  // steps back over it and blanks it
}

void input_line_redraw(Game& g) {
  const LineState& l = g.input.line;
  if (l.input_accepted != 1) return;
  input_cursor_hide(g);
  text_line_clear(g, g.text.input_row, uint8_t(g.text.attrib.fill));
  cursor_set(g, g.text.input_row, 0);
  const std::string prompt(game_string(g.state, 0));
  for (char c : text_expand(g, prompt.c_str(), kPromptWidth).text) char_put(g, uint8_t(c));
  for (int i = 0; i < l.input_len; ++i) char_put(g, uint8_t(l.text[size_t(i)]));
  input_cursor_show(g);
}

CodePos cmd_accept_input(Game& g, CodePos ip, ArgMask) {
  g.input.line.input_accepted = 1;
  input_line_redraw(g);
  return ip;
}

CodePos cmd_prevent_input(Game& g, CodePos ip, ArgMask) {
  g.input.line.input_accepted = 0;
  input_cursor_hide(g);
  text_line_clear(g, g.text.input_row, 0);
  return ip;
}

// The rest of the previous line is typed again; it was within the limit when entered.
CodePos cmd_echo_line(Game& g, CodePos ip, ArgMask) {
  LineState& l = g.input.line;
  const size_t prev_len = std::string_view(l.input_prev.data()).size();
  if (l.input_accepted != 1 || l.input_len >= prev_len) return ip;
  input_cursor_hide(g);
  for (size_t i = l.input_len; i < prev_len; ++i) {
    line_append(l, l.input_prev[i]);
    char_put(g, uint8_t(l.input_prev[i]));
  }
  input_cursor_show(g);
  return ip;
}

// While input is off the line is not on the screen (prevent.input cleared its row): it is
// emptied without drawing, so that no cursor character appears on a row or a text screen
// that does not show the line.
CodePos cmd_cancel_line(Game& g, CodePos ip, ArgMask) {
  LineState& l = g.input.line;
  if (l.input_accepted != 1) {
    l.input_len = 0;
    l.text[0] = 0;
    return ip;
  }
  while (l.input_len > 0) input_key(g, kBackspace);
  return ip;
}

// A message that gives no text leaves the cursor character as it is. A cursor that is shown
// is taken down with the old character and put up with the new one: otherwise the next hide
// would step back over the prompt's last cell, or leave the old character standing.
CodePos cmd_set_cursor_char(Game& g, CodePos ip, ArgMask mask) {
  const char* m = message_text(g, arg_value(g, ip, mask, 0));
  if (m == nullptr) return ip + 1;
  LineState& l = g.input.line;
  const bool shown = l.cursor_shown != 0;
  input_cursor_hide(g);
  l.cursor_char = uint8_t(*m);
  if (shown) input_cursor_show(g);
  return ip + 1;
}
