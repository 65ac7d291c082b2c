// The priority half of pic_buf drawn in the palette, for show.priority.screen.
#include "core/game.h"
#include "screen/screen.h"
#include "screen/surface_access.h"

// Each picture pixel's priority nibble as its colour, where the picture is shown.
void priority_screen_draw(Game& g) {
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
