// The picture buffer's pen, the single-pixel write and the lines every figure is made of.
#include <algorithm>
#include <cstdlib>

#include "picture/picture.h"

namespace {
// OR raises the drawn nibbles to all ones and AND then cuts them to the colour. With visual 4 on
// and priority off (masks 0x0F and 0xF4), 0x4F becomes 0x44.
inline void pen_write(PictureState& p, int index) {
  uint8_t& px = p.buf[size_t(index)];
  px = uint8_t((px | p.pen_or) & p.pen_and);
}
}  // namespace

void pic_clear(PictureState& p, uint8_t value) { p.buf.fill(value); }

void pen_visual(PictureState& p, uint8_t colour) {
  p.vis_colour = colour;
  p.pen_or |= 0x0F;
  p.pen_and = uint8_t((p.pen_and & 0xF0) | colour);  // a colour above 15 reaches the priority half
}

// OR with 0 and AND with ones leave the low nibble of a pixel as it was.
void pen_visual_off(PictureState& p) {
  p.pen_or &= 0xF0;
  p.pen_and |= 0x0F;
}

void pen_priority(PictureState& p, uint8_t priority) {
  p.pri_colour = uint8_t(priority << 4);
  p.pen_or |= 0xF0;
  p.pen_and = uint8_t((p.pen_and & 0x0F) | p.pri_colour);
}

void pen_priority_off(PictureState& p) {
  p.pen_or &= 0x0F;
  p.pen_and |= 0xF0;
}

// The decoder passes coordinates inside the picture; other callers are held to it here.
void pixel_plot(PictureState& p, uint8_t x, uint8_t y) {
  if (x >= kPicWidth || y >= kPicHeight) return;
  pen_write(p, y * kPicWidth + x);
}

void hline_draw(PictureState& p, uint8_t x1, uint8_t x2, uint8_t y) {
  if (y >= kPicHeight) return;
  // The ends may come in either order; a start past the last column leaves the loop empty.
  int from = std::min(x1, x2), to = std::min<int>(std::max(x1, x2), kPicLastColumn);
  for (int x = from; x <= to; ++x) pen_write(p, y * kPicWidth + x);
}

void vline_draw(PictureState& p, uint8_t x, uint8_t y1, uint8_t y2) {
  if (x >= kPicWidth) return;
  int from = std::min(y1, y2), to = std::min<int>(std::max(y1, y2), kPicLastRow);
  for (int y = from; y <= to; ++y) pen_write(p, y * kPicWidth + x);
}

void line_draw(PictureState& p, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2) {
  if (y1 == y2) return hline_draw(p, x1, x2, y1);
  if (x1 == x2) return vline_draw(p, x1, y1, y2);
  int16_t dy = int16_t(std::abs(y2 - y1)), sy = y2 > y1 ? 1 : -1;
  int16_t dx = int16_t(std::abs(x2 - x1)), sx = x2 > x1 ? 1 : -1;
  int16_t steps, ex, ey;
  if (dx >= dy) {
    // The major axis steps on each pass, while the minor error starts at half so its steps fall
    // evenly. From (0,0) to (4,2), ey starts at 2 and the pixels are (1,1), (2,1), (3,2), (4,2).
    steps = dx, ey = int16_t(dx / 2), ex = 0;
  } else {
    steps = dy, ex = int16_t(dy / 2), ey = 0;
  }
  int x = x1, y = y1;
  // The start pixel is not written here; the decoder has already plotted it.
  for (int i = 0; i < steps; ++i) {
    ey = int16_t(ey + dy);
    if (ey >= steps) ey = int16_t(ey - steps), y += sy;
    ex = int16_t(ex + dx);
    if (ex >= steps) ex = int16_t(ex - steps), x += sx;
    pixel_plot(p, uint8_t(x), uint8_t(y));
  }
}
