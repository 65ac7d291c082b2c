// show.priority.screen: the priority half of pic_buf in the palette until a key is pressed.
#include "core/game.h"
#include "input/events.h"
#include "screen/screen.h"
#include "screen/surface_access.h"

namespace {
// Each picture pixel's priority nibble as its colour, where the picture is shown.
void priorities_draw(Game& g) {
  const int top = g.screen.picture_top;
  SurfaceWrite w(g);
  if (!w.ok()) return;
  int rows = 0;
  for (int r = 0; r < kPicHeight && top + r < kScreenHeight; ++r, ++rows) {
    const uint8_t* src = &g.pic.buf[size_t(r * kPicWidth)];
    uint16_t* dst = w.row(top + r);
    for (int c = 0; c < kPicWidth; ++c, dst += 2) dst[0] = dst[1] = palette[src[c] >> 4];
  }
  w.finish(0, top, kScreenWidth, rows);
}
}  // namespace

void priority_screen_show(Game& g) {
  const ScreenImage img = surface_snapshot(g);
  if (img.empty()) return;
  priorities_draw(g);
  events_clear(g);
  for (;;) {
    const InputEvent e = event_wait(g);
    if (e.type == input_type::key || (e.type == input_type::direction && e.value != 0)) break;
  }
  surface_put(g, img, 0, 0);
}

CodePos cmd_show_priority_screen(Game& g, CodePos ip, ArgMask) {
  priority_screen_show(g);
  return ip;
}
