// The print and display commands, the window's close command and the dialogue flag.
#include "core/game.h"
#include "text/text.h"

namespace {
constexpr uint16_t kPrintAtWidth = 30;  // cmd.print.at's width when it gives 0
constexpr uint16_t kDisplayWidth = 40;
}  // namespace

CodePos cmd_print(Game& g, CodePos ip, ArgMask mask) {
  // The returned answer is dropped, so ENTER and ESC both let the logic carry on after the
  // message.
  message_box(g, message_text(g, arg_value(g, ip, mask, 0)));
  return ip + 1;
}

CodePos cmd_print_at(Game& g, CodePos ip, ArgMask mask) {
  const uint8_t msg = arg_value(g, ip, mask, 0);
  const uint16_t width = arg_value(g, ip, mask, 3) ? arg_value(g, ip, mask, 3) : kPrintAtWidth;
  // Only a zero width falls back to a default; a zero row or column is passed on as a real
  // position.
  message_box(g, message_text(g, msg),
              {.row = arg_value(g, ip, mask, 1), .col = arg_value(g, ip, mask, 2), .width = width});
  return ip + 4;
}

CodePos cmd_display(Game& g, CodePos ip, ArgMask mask) {
  const uint8_t row = arg_value(g, ip, mask, 0), col = arg_value(g, ip, mask, 1);
  // Expanded before the cursor moves; an absent message gives empty text, so the loop below draws
  // nothing.
  const Expanded e = text_expand(g, message_text(g, arg_value(g, ip, mask, 2)), kDisplayWidth);
  cursor_push(g);
  cursor_set(g, row, col);
  // A line break returns to newline_col, not to col: with newline_col 0, text begun at column 10
  // continues at column 0.
  for (char c : e.text) char_put(g, uint8_t(c));
  cursor_pop(g);
  return ip + 3;
}

CodePos cmd_close_window(Game& g, CodePos ip, ArgMask) {
  window_close(g);
  return ip;
}

CodePos cmd_open_dialogue(Game& g, CodePos ip, ArgMask) {
  g.text.dialogue_flag = 1;
  return ip;
}

CodePos cmd_close_dialogue(Game& g, CodePos ip, ArgMask) {
  g.text.dialogue_flag = 0;
  return ip;
}
