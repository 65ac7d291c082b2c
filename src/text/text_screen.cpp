// The text screen and the screen layout: switching modes, clearing text cells, colours.
#include "core/game.h"
#include "text/text.h"

namespace {
// Entering either mode re-applies the stored foreground with the stored fill as background.
void attrib_reapply(Game& g) { attrib_set(g, g.text.attrib.fg, g.text.attrib.fill); }
}  // namespace

// The input line's cursor is taken off first: it belongs to the graphics screen, and a
// cursor left marked as shown would be drawn again on the text screen by the next prompt.
CodePos cmd_text_screen(Game& g, CodePos ip, ArgMask) {
  input_cursor_hide(g);
  g.core.text_mode = 1;
  attrib_reapply(g);
  text_lines_clear(g, 0, kTextRows - 1, uint8_t(g.text.attrib.attr));
  return ip;
}

// The picture comes back as pic_buf holds it, with the objects drawn into it.
CodePos cmd_graphics(Game& g, CodePos ip, ArgMask) {
  input_cursor_hide(g);
  g.core.text_mode = 0;
  attrib_reapply(g);
  screen_redraw(g);
  status_line_draw(g);
  input_line_redraw(g);
  return ip;
}

// Nothing is redrawn. A picture row past 4 puts the picture's last rows below the
// screen; the region copies leave out what does not fit.
CodePos cmd_config_screen(Game& g, CodePos ip, ArgMask) {
  const uint8_t row = code_arg(g, ip, 0);
  g.text.picture_row = row;
  g.screen.picture_top = uint16_t(8 * row);
  g.text.input_row = code_arg(g, ip, 1);
  g.text.status_row = code_arg(g, ip, 2);
  return ip + 3;
}

CodePos cmd_clear_lines(Game& g, CodePos ip, ArgMask) {
  text_lines_clear(g, code_arg(g, ip, 0), code_arg(g, ip, 1), uint8_t(attrib_fill(g, code_arg(g, ip, 2))));
  return ip + 3;
}

CodePos cmd_clear_text_rect(Game& g, CodePos ip, ArgMask) {
  text_rect_clear(g, code_arg(g, ip, 0), code_arg(g, ip, 1), code_arg(g, ip, 2), code_arg(g, ip, 3),
                  uint8_t(attrib_fill(g, code_arg(g, ip, 4))));
  return ip + 5;
}

CodePos cmd_set_text_attrib(Game& g, CodePos ip, ArgMask) {
  attrib_set(g, code_arg(g, ip, 0), code_arg(g, ip, 1));
  return ip + 2;
}

CodePos cmd_toggle_monitor(Game&, CodePos ip, ArgMask) { return ip; }
