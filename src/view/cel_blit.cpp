// The cel blit: an object's cel into pic_buf behind or in front of the picture's bands.
#include <algorithm>

#include "core/game.h"
#include "view/view.h"

namespace {
// The priority a control pixel at (x, y) stands for: the first band straight below it.
uint8_t band_below(const Game& g, int x, int y) {
  if (y >= kPicLastRow) return 0;
  uint8_t q = 0;
  do {
    ++y;
    q = g.pic.buf[size_t(y * kPicWidth + x)] & 0xF0;
  } while (q <= 0x20 && y < kPicLastRow);
  return q;
}

// Draws n pixels of colour `col` from (x, y); false when none was in front.
bool run_draw(Game& g, int x, int y, int n, uint8_t col, uint8_t p) {
  bool drawn = false;
  for (int i = 0; i < n; ++i, ++x) {
    if (x < 0 || x >= kPicWidth) continue;
    uint8_t& px = g.pic.buf[size_t(y * kPicWidth + x)];
    uint8_t q = px & 0xF0;
    bool band = q > 0x20;
    if ((band ? q : band_below(g, x, y)) > p) continue;  // behind the scenery
    px = uint8_t((band ? p : q) | col);  // control pixels keep their control value
    drawn = true;
  }
  return drawn;
}
}  // namespace

void cel_blit(Game& g, AnimObj& o) {
  if (!o.c) return;
  CelHeader hd = cel_header(o.c);
  if (hd.attr & 0x80) cel_mirror(g, o);
  std::span<const uint8_t> rows = cel_rows(o.c);
  const uint8_t t = hd.attr & 0x0F;
  const uint8_t p = uint8_t(o.pri << 4);
  bool any = false;
  size_t pos = 0;
  // The rectangle is the one the object's entry saved (xs by ys, read from this cel's
  // header when it was selected). Pixels outside it or the picture are dropped, so
  // erasing restores everything the blit changed.
  const int w = o.xs, h = o.ys;
  for (int r = 0; r < h && pos < rows.size(); ++r) {
    int y = o.y - h + 1 + r;
    bool row_in = y >= 0 && y < kPicHeight;
    int col = 0;
    for (; pos < rows.size() && rows[pos] != 0; ++pos) {
      uint8_t colour = rows[pos] >> 4;
      int n = rows[pos] & 0x0F;
      int take = std::min(n, w - col);
      if (colour != t && row_in && take > 0) any |= run_draw(g, o.x + col, y, take, colour, p);
      col += n;
    }
    ++pos;  // the row's end byte
  }
  if (o.num == 0) g.state.flags[kFlagEgoHidden] = any ? 0 : 1;
}
