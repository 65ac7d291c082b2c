// The status line: score and sound state, black on white across its row.
#include "menu/menu.h"

#include "core/game.h"
#include "text/text.h"

namespace {
constexpr uint8_t kScoreCol = 1, kSoundCol = 30;
constexpr uint8_t kWhiteRow = 255;  // text_line_clear attribute: white in graphics mode
}  // namespace

void status_line_draw(Game& g) {
  cursor_push(g);
  attrib_push(g);
  if (g.menu.status_on == 1) {
    const uint8_t row = g.text.status_row;
    text_line_clear(g, row, kWhiteRow);
    attrib_set(g, 0, 15);
    cursor_set(g, row, kScoreCol);
    text_printf(g, "Score:%d of %d", {uint16_t(g.state.vars[kVarScore]), uint16_t(g.state.vars[kVarMaxScore])});
    cursor_set(g, row, kSoundCol);
    text_printf(g, "Sound:%s", {flag_test(g.state, kFlagSound) ? "on" : "off"});
  }
  attrib_pop(g);
  cursor_pop(g);
}

CodePos cmd_status_line_on(Game& g, CodePos ip, ArgMask) {
  g.menu.status_on = 1;
  status_line_draw(g);
  return ip;
}

CodePos cmd_status_line_off(Game& g, CodePos ip, ArgMask) {
  g.menu.status_on = 0;
  text_line_clear(g, g.text.status_row, 0);
  return ip;
}
