// Region copies from pic_buf to the surface, solid regions, and framed boxes.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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

constexpr uint64_t kColourBits = 0x0F0F0F0F0F0F0F0FULL;
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

// Bits set in the bytes of the eight picture bytes at src whose colour differs from what
// `shown` says the screen shows (or where it does not know).
uint64_t colours_differ(const uint8_t* src, const uint8_t* shown) {
  uint64_t pixels = 0, colours = 0;
  std::memcpy(&pixels, src, 8);
  std::memcpy(&colours, shown, 8);
  return (pixels & kColourBits) ^ colours;
}

// Whether any of the 32 picture bytes at src differs from what `shown` says.
bool block_differs(const uint8_t* src, const uint8_t* shown) {
  uint64_t any = 0;
  for (int k = 0; k < 32; k += 8) any |= colours_differ(src + k, shown + k);
  return any != 0;
}

// The index (0 to 7) of the first and of the last byte of a nonzero colours_differ word.
int first_byte(uint64_t bits) {
  if constexpr (std::endian::native == std::endian::little) return std::countr_zero(bits) / 8;
  return std::countl_zero(bits) / 8;
}
int last_byte(uint64_t bits) {
  if constexpr (std::endian::native == std::endian::little) return 7 - std::countl_zero(bits) / 8;
  return 7 - std::countr_zero(bits) / 8;
}

// The bits of bytes [i, i + n) of a word read from memory, 0 < n and i + n <= 8.
constexpr uint64_t bytes_mask(int i, int n) {
  const uint64_t ones = n >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * n)) - 1;
  if constexpr (std::endian::native == std::endian::little) return ones << (8 * i);
  return ones << (8 * (8 - i - n));
}
// bytes_mask(0, n) for n from 0 to 8.
constexpr std::array<uint64_t, 9> kFirstBytes = [] {
  std::array<uint64_t, 9> m{};
  for (int n = 1; n <= 8; ++n) m[size_t(n)] = bytes_mask(0, n);
  return m;
}();
// The bits of bytes [i, i + n), as bytes_mask, from the table.
uint64_t bytes_span(int i, int n) {
  if constexpr (std::endian::native == std::endian::little) return kFirstBytes[size_t(n)] << (8 * i);
  return kFirstBytes[size_t(n)] >> (8 * i);
}

// Both screen columns of a picture pixel of each colour, as one 32-bit word.
std::array<uint32_t, 16> colour_pairs() {
  std::array<uint32_t, 16> pairs{};
  for (size_t i = 0; i < pairs.size(); ++i) pairs[i] = uint32_t(palette[i]) * 0x10001u;
  return pairs;
}
const std::array<uint32_t, 16> kColourPairs = colour_pairs();

// The four screen columns of two picture pixels, for each pair of colours: entry
// a | b << 4 holds a's two columns, then b's, in memory order.
std::array<uint64_t, 256> colour_quads() {
  std::array<uint64_t, 256> quads{};
  for (size_t i = 0; i < quads.size(); ++i) {
    const uint32_t two[2] = {kColourPairs[i & 0x0F], kColourPairs[i >> 4]};
    std::memcpy(&quads[i], two, 8);
  }
  return quads;
}
const std::array<uint64_t, 256> kColourQuads = colour_quads();

// Puts picture columns [a, b) of a row on the screen and down in `shown`, two at a time.
[[gnu::always_inline]] inline void row_put(const uint8_t* src, uint8_t* shown, uint16_t* row, int a, int b) {
  int c = a;
  for (; c + 2 <= b; c += 2) {
    uint16_t two = 0;
    std::memcpy(&two, src + c, 2);
    two &= 0x0F0F;
    std::memcpy(shown + c, &two, 2);
    // Column c's colour in the low nibble of the index, column c + 1's in the high one.
    const unsigned index = std::endian::native == std::endian::little
                               ? (two | two >> 4) & 0xFF
                               : (two >> 8 | two << 4) & 0xFF;
    std::memcpy(row + 2 * c, &kColourQuads[index], 8);
  }
  if (c < b) {
    const uint8_t colour = src[c] & 0x0F;
    shown[c] = colour;
    std::memcpy(row + 2 * c, &kColourPairs[colour], 4);
  }
}

// Of the columns at + i of a row marked in `unknown` (bytes of a colours_differ word d read
// at column at) where `shown` does not know what the screen shows, those whose surface
// pixels show their colour are put down as known and taken out of d; returns d.
[[gnu::noinline]] uint64_t unknown_resolve(const uint8_t* src, uint8_t* shown,
                                           const uint16_t* row, int at, uint64_t d,
                                           uint64_t unknown) {
  while (unknown != 0) {
    const int i = first_byte(unknown);
    unknown &= ~bytes_mask(i, 1);
    const int c = at + i;
    const uint8_t colour = src[c] & 0x0F;
    const uint16_t word = palette[colour];
    if (row[2 * c] != word || row[2 * c + 1] != word) continue;
    shown[c] = colour;
    d &= ~bytes_mask(i, 1);
  }
  return d;
}

// The columns of a colours_differ word d read at `at` that the screen does not show:
// d, less those `shown` did not know of that the surface shows (kShownUnknown is the
// only byte of `shown` with its high bit set).
uint64_t still_differing(const uint8_t* src, uint8_t* shown, const uint16_t* row, int at,
                         uint64_t d) {
  uint64_t colours = 0;
  std::memcpy(&colours, shown + at, 8);
  const uint64_t unknown = d & colours & kHighBits;
  return unknown == 0 ? d : unknown_resolve(src, shown, row, at, d, unknown);
}

// One row of a region: its picture bytes, what the screen shows of them, the surface row.
struct RowScan {
  const uint8_t* src;
  uint8_t* shown;
  const uint16_t* row;

  // Of picture columns [from, to) (0 < to - from <= 8), those the screen does not show,
  // as the nonzero bytes of a word read at column `at` (returned too), which keeps the
  // word inside the row.
  struct Word {
    int at;
    uint64_t differ;
  };
  Word differing(int from, int to) const {
    const int at = std::min(from, kPicWidth - 8);
    const uint64_t d = colours_differ(src + at, shown + at) & bytes_span(from - at, to - from);
    return {at, still_differing(src, shown, row, at, d)};
  }
};

// region_blit of a region at most eight columns wide, picture columns [c0, c1) and rows
// [r0, r1) (a figure's rectangle): one word a row finds both ends of what changed.
// Returns the rectangle of picture columns and rows that changed.
Span narrow_put(Game& g, SurfaceWrite& w, int c0, int c1, int r0, int r1) {
  const int top = g.screen.picture_top;
  const int at = std::min(c0, kPicWidth - 8);
  const uint64_t mask = bytes_span(c0 - at, c1 - c0);
  Span changed{c1, c0, r1, r0};
  const uint8_t* pic = g.pic.buf.data();
  uint8_t* shown_rows = g.screen.shown.data();
  for (int r = r1 - 1; r >= r0; --r) {
    const uint8_t* src = pic + size_t(r) * kPicWidth;
    uint8_t* shown = shown_rows + size_t(top + r) * kPicWidth;
    uint64_t d = colours_differ(src + at, shown + at) & mask;
    if (d == 0) continue;
    uint16_t* row = w.row(top + r);
    d = still_differing(src, shown, row, at, d);
    if (d == 0) continue;
    const int a = at + first_byte(d), b = at + last_byte(d) + 1;
    row_put(src, shown, row, a, b);
    changed.x0 = std::min(changed.x0, a);
    changed.x1 = std::max(changed.x1, b);
    if (changed.y1 <= changed.y0) changed.y1 = r + 1;
    changed.y0 = r;
  }
  return changed;
}
}  // namespace

// Pixels that already show what the buffer holds are neither written nor sent again: of
// the region only the rectangle around the pixels that changed is updated, and nothing
// when none did (two objects standing still cost no screen refresh). What the screen
// shows is the same either way; `ScreenState::skip_unchanged` off sends the whole region.
// Whether a pixel shows its colour is read from ScreenState::shown, eight columns at a
// time; only where another writer drew since is the surface itself compared.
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
  if (skip && c1 - c0 <= 8) {
    const Span changed = narrow_put(g, w, c0, c1, r0, r1);
    if (!changed.empty())
      w.finish_kept(2 * changed.x0, top + changed.y0, 2 * (changed.x1 - changed.x0),
                    changed.y1 - changed.y0);
    return;
  }
  Span changed{c1, c0, r1, r0};  // empty until a pixel changes
  for (int r = r1 - 1; r >= r0; --r) {  // from the bottom row upward
    uint16_t* row = w.row(top + r);
    const RowScan scan{&g.pic.buf[size_t(r * kPicWidth)],
                       &g.screen.shown[size_t((top + r) * kPicWidth)], row};
    int a = c0, b = c1;  // the row's changed columns [a, b)
    if (skip) {
      // From the left, 32 and then eight columns at a time up to the first that differs.
      while (b - a >= 32 && !block_differs(scan.src + a, scan.shown + a)) a += 32;
      RowScan::Word found{0, 0};
      for (; a < b; a += 8) {
        found = scan.differing(a, std::min(a + 8, b));
        if (found.differ != 0) break;
      }
      if (a >= b) continue;
      const bool word_reaches_b = a + 8 >= b;  // a narrow row: one word found both ends
      a = found.at + first_byte(found.differ);
      if (!word_reaches_b) {
        // From the right likewise; column a differs, so the scan stops there at the latest.
        for (;;) {
          const int from = std::max(b - 8, a);
          found = scan.differing(from, b);
          if (found.differ != 0) break;
          b = from;
        }
      }
      b = found.at + last_byte(found.differ) + 1;
    }
    row_put(scan.src, scan.shown, row, a, b);
    changed = {std::min(changed.x0, a), std::max(changed.x1, b), std::min(changed.y0, r),
               std::max(changed.y1, r + 1)};
  }
  if (changed.empty()) return;
  w.finish_kept(2 * changed.x0, top + changed.y0, 2 * (changed.x1 - changed.x0),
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
