// Region copies from pic_buf to the surface, solid regions, and framed boxes.
#include <algorithm>

#include "core/game.h"
#include "screen/screen.h"
#include "screen/surface_access.h"

namespace {
// Screen rectangle [x0, x1) x [y0, y1) of a region in picture columns and rows.
struct Span {
  int x0, x1, y0, y1;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// Paints the screen rectangle with one colour word; the rectangle is already clipped.
void rect_paint(Game& g, Span s, uint16_t word) {
  SurfaceWrite w(g);
  if (!w.ok()) return;
  for (int sy = s.y0; sy < s.y1; ++sy) std::fill(w.row(sy) + s.x0, w.row(sy) + s.x1, word);
  w.finish(s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0);
}

// region_fill in plain integers, so that box_draw's frame arithmetic may go below zero:
// a non-positive width or height paints nothing.
void fill_rect(Game& g, int x, int y, int width, int height, uint8_t colour) {
  if (width <= 0 || height <= 0) return;
  const int top = g.screen.picture_top;
  Span s{std::max(2 * x, 0), std::min(2 * (x + width), kScreenWidth),
         std::max(top + y - height + 1, 0), std::min(top + y + 1, kScreenHeight)};
  if (s.empty()) return;
  rect_paint(g, s, palette[colour & 0x0F]);
}
}  // namespace

// Pixels that already show what the buffer holds are neither written nor sent again: of
// the region only the rectangle around the pixels that changed is updated, and nothing
// when none did (two objects standing still cost no screen refresh). What the screen
// shows is the same either way; `ScreenState::skip_unchanged` off sends the whole region.
void region_blit(Game& g, uint16_t x, uint16_t y, uint16_t width, uint16_t height) {
  const int top = g.screen.picture_top;
  // Picture columns [c0, c1) and rows [r0, r1) that lie both in pic_buf and on the surface.
  const int c0 = x, c1 = std::min(int(x) + width, kPicWidth);
  const int r0 = std::max({int(y) - height + 1, 0, -top});
  const int r1 = std::min({int(y) + 1, kPicHeight, kScreenHeight - top});
  if (c0 >= c1 || r0 >= r1) return;
  SurfaceWrite w(g);
  if (!w.ok()) return;
  const bool skip = g.screen.skip_unchanged;
  Span changed{c1, c0, r1, r0};  // empty until a pixel changes
  for (int r = r1 - 1; r >= r0; --r) {  // from the bottom row upward
    const uint8_t* src = &g.pic.buf[size_t(r * kPicWidth)];
    uint16_t* row = w.row(top + r);
    auto shows = [&](int c) {  // the screen already shows column c of the buffer
      const uint16_t word = palette[src[c] & 0x0F];
      return row[2 * c] == word && row[2 * c + 1] == word;
    };
    int a = c0, b = c1;  // the row's changed columns [a, b)
    if (skip) {
      while (a < b && shows(a)) ++a;
      if (a == b) continue;
      while (shows(b - 1)) --b;
    }
    for (int c = a; c < b; ++c) row[2 * c] = row[2 * c + 1] = palette[src[c] & 0x0F];
    changed = {std::min(changed.x0, a), std::max(changed.x1, b), std::min(changed.y0, r),
               std::max(changed.y1, r + 1)};
  }
  if (changed.empty()) return;
  w.finish(2 * changed.x0, top + changed.y0, 2 * (changed.x1 - changed.x0),
           changed.y1 - changed.y0);
}

void region_fill(Game& g, uint16_t x, uint16_t y, uint16_t width, uint16_t height,
                 uint8_t colour) {
  fill_rect(g, x, y, width, height, colour);
}

// A filled box with a frame one picture column and one row inside its edge. For boxes
// narrower than 2 or lower than 2 the frame's arithmetic would put lines outside the box:
// every frame line is kept to the box's own rectangle.
void box_draw(Game& g, uint8_t x, uint8_t y, uint8_t width, uint8_t height, uint8_t fill,
              uint8_t border) {
  fill_rect(g, x, y, width, height, fill);
  const int left = x, right = x + width, bottom = y, top = y - height;  // (top, bottom]
  auto edge = [&](int ex, int ey, int ew, int eh) {
    const int x0 = std::max(ex, left), x1 = std::min(ex + ew, right);
    const int y1 = std::min(ey, bottom), y0 = std::max(ey - eh, top);
    fill_rect(g, x0, y1, x1 - x0, y1 - y0, border);
  };
  edge(x + 1, y - 1, width - 2, 1);           // bottom edge
  edge(x + width - 2, y - 2, 1, height - 4);  // right edge
  edge(x + 1, y - height + 2, width - 2, 1);  // top edge
  edge(x + 1, y - 2, 1, height - 4);          // left edge
}

void surface_clear(Game& g) {
  rect_paint(g, {0, kScreenWidth, 0, kScreenHeight}, 0);
}
