// Drawing the menus: headings and items in their styles, the drop-down's box, opening a
// drop-down and closing it with the picture put back.
#include <algorithm>

#include "core/game.h"
#include "menu/menu.h"
#include "screen/screen.h"
#include "screen/surface_access.h"
#include "text/font.h"
#include "text/text.h"

namespace {
constexpr uint8_t kBoxFill = 15, kBoxBorder = 0;  // white box, black frame
constexpr uint8_t kDisabledColour = 8;            // grey: the look of a disabled item
constexpr int kTextCellHeight = 8;                // the bar's row, in screen rows

// Normal is black on white in graphics mode (black on black in text mode), highlighted
// white on black.
void style_normal(Game& g) { attrib_set(g, 0, attrib_fill(g, 15)); }
void style_highlighted(Game& g) { attrib_set(g, 15, 0); }

// One glyph in two palette colours. Grey on white has no graphics-mode attribute (its
// background is black, or white with a black glyph), so disabled items are drawn here.
void glyph_in_colours(Game& g, uint8_t ch, uint8_t fg, uint8_t bg) {
  const TextCursor c = cursor_get(g);
  SurfaceWrite w(g);
  if (!w.ok()) return;
  const int x = 8 * c.col, y = 8 * c.row;
  for (int r = 0; r < 8; ++r) {
    const uint8_t bits = font_glyphs[size_t(ch) * 8 + size_t(r)];
    uint16_t* dst = w.row(y + r) + x;
    for (int i = 0; i < 8; ++i) dst[i] = palette[(bits & (0x80 >> i)) ? fg : bg];
  }
  w.finish(x, y, 8, 8);
}

// The text from (row, col) on one row, cut at the screen's right edge: a menu text never
// wraps onto the rows below. A disabled item in graphics mode is grey on white.
void text_draw(Game& g, uint16_t row, uint16_t col, const std::string& text, bool disabled_grey) {
  const uint8_t attr = uint8_t(g.text.attrib.attr);
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t c = col + i;
    if (row >= kTextRows || c >= size_t(kTextCols)) return;
    cursor_set(g, uint8_t(row), uint8_t(c));
    if (disabled_grey) glyph_in_colours(g, uint8_t(text[i]), kDisabledColour, 15);
    else glyph_draw(g, uint8_t(text[i]), attr);
  }
}

// A drop-down in picture coordinates, `width` wide from one column left of the items;
// it reaches one row above the first item and one below the last, and is cut to the
// picture.
MenuBox drop_down(const Game& g, const Menu& m, int width) {
  const int n = int(m.items.size());
  if (n == 0) return {};
  const int x = 4 * (int(m.items[0].col) - 1), height = 8 * n + 16;
  const int y = 8 * (n - int(g.text.picture_row)) + 23;
  const int x0 = std::max(x, 0), x1 = std::min(x + width, kPicWidth);
  const int y1 = std::min(y, kPicHeight - 1), y0 = std::max(y - height + 1, 0);  // rows [y0, y1]
  if (x1 <= x0 || y1 < y0) return {};
  return {uint8_t(x0), uint8_t(y1), uint8_t(x1 - x0), uint8_t(y1 - y0 + 1)};
}

// True when the item's row lies wholly inside the region menu_close copies back, so that
// nothing an item draws outlives the drop-down.
bool item_shown(const Game& g, const MenuItem& it, const MenuBox& cover) {
  if (cover.width == 0) return false;
  const int bottom = int(g.screen.picture_top) + cover.y, top = bottom - cover.height + 1;
  return 8 * int(it.row) >= top && 8 * int(it.row) + 7 <= bottom;
}
}  // namespace

MenuBox menu_box(const Game& g, const Menu& m) {
  if (m.items.empty()) return {};
  return drop_down(g, m, 4 * int(m.items[0].text.size()) + 8);
}

MenuBox menu_cover(const Game& g, const Menu& m) {
  size_t widest = 0;
  for (const MenuItem& it : m.items) widest = std::max(widest, it.text.size());
  return drop_down(g, m, 4 * int(widest) + 8);
}

void menu_heading_draw(Game& g, const Menu& m, bool highlighted) {
  highlighted ? style_highlighted(g) : style_normal(g);
  text_draw(g, m.row, m.col, m.text, false);
}

void menu_item_draw(Game& g, const Menu& m, size_t i, bool highlighted) {
  if (i >= m.items.size() || !item_shown(g, m.items[i], menu_cover(g, m))) return;
  const MenuItem& it = m.items[i];
  const bool grey = !it.enabled && g.core.text_mode == 0;
  if (highlighted) attrib_set(g, grey ? kDisabledColour : 15, 0);
  else style_normal(g);
  text_draw(g, it.row, it.col, it.text, grey && !highlighted);
}

void menu_open(Game& g, Menu& m) {
  menu_heading_draw(g, m, true);
  const MenuBox box = menu_box(g, m);
  if (box.width) box_draw(g, box.x, box.y, box.width, box.height, kBoxFill, kBoxBorder);
  for (size_t i = 0; i < m.items.size(); ++i) menu_item_draw(g, m, i, i == m.selected);
}

void menu_close(Game& g, Menu& m, size_t item) {
  if (item < m.items.size()) m.selected = item;
  menu_heading_draw(g, m, false);
  const MenuBox cover = menu_cover(g, m);
  if (cover.width == 0) return;
  const ScreenImage& under = g.menu.screen_under;
  if (under.empty()) {
    region_blit(g, cover.x, cover.y, cover.width, cover.height);
    return;
  }
  const int bottom = int(g.screen.picture_top) + cover.y;
  surface_part_put(g, under, 2 * cover.x, bottom - cover.height + 1, 2 * (cover.x + cover.width), bottom + 1);
}

void menu_bar_remove(Game& g) {
  const ScreenImage& under = g.menu.screen_under;
  if (!under.empty()) {
    surface_part_put(g, under, 0, 0, kScreenWidth, kTextCellHeight);
    return;
  }
  text_line_clear(g, 0, 0);
  const int top = g.screen.picture_top;
  if (top < kTextCellHeight) region_blit(g, 0, uint16_t(kTextCellHeight - 1 - top), kPicWidth, kTextCellHeight);
}
