// The text grid: cursor and attribute with their stacks, glyphs and cell fills drawn
// straight onto the surface, and the one character output with backspace and line breaks.
#include <algorithm>

#include "core/game.h"
#include "input/key_codes.h"
#include "screen/surface_access.h"
#include "text/font.h"
#include "text/text.h"

namespace {
constexpr int kInputAreaRow = 21;  // backspace backs over a line break only below this row

// The save stacks: a push on a full stack and a pop on an empty one do nothing.
template <class T, size_t N>
void stack_push(std::array<T, N>& stack, uint8_t& depth, const T& value) {
  if (depth < N) stack[depth++] = value;
}
template <class T, size_t N>
void stack_pop(const std::array<T, N>& stack, uint8_t& depth, T& value) {
  if (depth > 0) value = stack[--depth];
}

void line_break(Game& g) {
  TextCursor& c = g.text.cursor;
  if (c.row <= kTextRows - 2) ++c.row;  // no scrolling: the last row stays the last
  c.col = g.text.newline_col;
}
}  // namespace

TextCursor cursor_get(const Game& g) { return g.text.cursor; }

void cursor_set(Game& g, uint8_t row, uint8_t col) { g.text.cursor = {row, col}; }

void cursor_push(Game& g) { stack_push(g.text.cursor_stack, g.text.cursor_depth, g.text.cursor); }
void cursor_pop(Game& g) { stack_pop(g.text.cursor_stack, g.text.cursor_depth, g.text.cursor); }

// Graphics mode knows only fg on black and black on white (with the inverse bit).
void attrib_set(Game& g, uint16_t fg, uint16_t bg) {
  TextAttrib& a = g.text.attrib;
  if (g.core.text_mode) a.attr = uint16_t(fg | (bg << 4));
  else a.attr = bg != 0 ? 0x8F : fg;
  a.fg = fg;
  a.fill = attrib_fill(g, bg);
}

uint16_t attrib_fill(const Game& g, uint16_t colour) {
  return g.core.text_mode || colour == 0 ? 0 : 255;
}

void attrib_push(Game& g) { stack_push(g.text.attrib_stack, g.text.attrib_depth, g.text.attrib); }
void attrib_pop(Game& g) { stack_pop(g.text.attrib_stack, g.text.attrib_depth, g.text.attrib); }

void glyph_draw(Game& g, uint8_t ch, uint8_t attr) {
  const TextCursor c = g.text.cursor;
  if (c.row >= kTextRows || c.col >= kTextCols) return;
  SurfaceWrite w(g);
  if (!w.ok()) return;
  const uint16_t fg = palette[attr & 0x0F], bg = palette[(attr >> 4) & 0x07];
  const bool inverse = (attr & 0x80) && g.core.text_mode == 0;
  const int x = 8 * c.col, y = 8 * c.row;
  for (int r = 0; r < 8; ++r) {
    uint8_t bits = font_glyphs[size_t(ch) * 8 + size_t(r)];
    if (inverse) bits = uint8_t(~bits);
    uint16_t* dst = w.row(y + r) + x;
    for (int i = 0; i < 8; ++i) dst[i] = (bits & (0x80 >> i)) ? fg : bg;
  }
  w.finish(x, y, 8, 8);
}

// Cells past the grid's last row or column are left out of the rectangle.
void cells_fill(Game& g, uint8_t row1, uint8_t col1, uint8_t row2, uint8_t col2, uint8_t attr) {
  const int r2 = std::min<int>(row2, kTextRows - 1), c2 = std::min<int>(col2, kTextCols - 1);
  if (r2 < row1 || c2 < col1) return;
  SurfaceWrite w(g);
  if (!w.ok()) return;
  const int colour = g.core.text_mode ? (attr >> 4) & 0x07 : attr >> 4;
  const uint16_t word = palette[colour];
  const int x0 = 8 * col1, x1 = 8 * (c2 + 1), y0 = 8 * row1, y1 = 8 * (r2 + 1);
  for (int y = y0; y < y1; ++y) std::fill(w.row(y) + x0, w.row(y) + x1, word);
  w.finish(x0, y0, x1 - x0, y1 - y0);
}

void text_rect_clear(Game& g, uint8_t row1, uint8_t col1, uint8_t row2, uint8_t col2, uint8_t attr) {
  cells_fill(g, row1, col1, row2, col2, attr);
}

void text_lines_clear(Game& g, uint8_t row1, uint8_t row2, uint8_t attr) {
  text_rect_clear(g, row1, 0, row2, kTextCols - 1, attr);
}

void text_line_clear(Game& g, uint8_t row, uint8_t attr) { text_lines_clear(g, row, row, attr); }

void char_put(Game& g, uint16_t ch) {
  TextCursor& c = g.text.cursor;
  if (ch == kBackspace) {
    if (c.col > 0) {
      --c.col;
    } else if (c.row > kInputAreaRow) {
      --c.row;
      c.col = kTextCols - 1;
    }
    cells_fill(g, c.row, c.col, c.row, c.col, uint8_t(g.text.attrib.fill));
  } else if (ch == '\n' || ch == '\r') {
    line_break(g);
  } else {
    glyph_draw(g, uint8_t(ch), uint8_t(g.text.attrib.attr));
    if (c.col + 1 >= kTextCols) line_break(g);
    else ++c.col;
  }
}
