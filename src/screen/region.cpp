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

// Both screen columns of a picture pixel of each colour, as one 32-bit word.
std::array<uint32_t, 16> colour_pairs() {
  std::array<uint32_t, 16> pairs{};
  for (size_t i = 0; i < pairs.size(); ++i) pairs[i] = uint32_t(palette[i]) * 0x10001u;
  return pairs;
}
const std::array<uint32_t, 16> kColourPairs = colour_pairs();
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
  Span changed{c1, c0, r1, r0};  // empty until a pixel changes
  for (int r = r1 - 1; r >= r0; --r) {  // from the bottom row upward
    const uint8_t* src = &g.pic.buf[size_t(r * kPicWidth)];
    uint8_t* shown = &g.screen.shown[size_t((top + r) * kPicWidth)];
    uint16_t* row = w.row(top + r);
    auto shows = [&](int c) {  // the screen already shows column c of the buffer
      const uint8_t colour = src[c] & 0x0F;
      if (shown[c] == colour) return true;
      if (shown[c] != kShownUnknown) return false;
      const uint16_t word = palette[colour];
      if (row[2 * c] != word || row[2 * c + 1] != word) return false;
      shown[c] = colour;
      return true;
    };
    int a = c0, b = c1;  // the row's changed columns [a, b)
    if (skip) {
      // From the left, 32 and then eight columns at a time up to the first that may differ.
      while (b - a >= 32 && !block_differs(src + a, shown + a)) a += 32;
      while (a < b) {
        if (b - a >= 8) {
          const uint64_t d = colours_differ(src + a, shown + a);
          if (d == 0) {
            a += 8;
            continue;
          }
          a += first_byte(d);
        }
        if (!shows(a)) break;
        ++a;
      }
      if (a == b) continue;
      // From the right likewise; column a differs, so the scan stops there at the latest.
      // A word may reach left of a: the columns there show their colours (shows() put
      // down those it read from the surface), so they differ in no byte.
      while (b - 8 >= c0) {
        const uint64_t d = colours_differ(src + b - 8, shown + b - 8);
        if (d == 0) {
          b -= 8;
          continue;
        }
        b -= 7 - last_byte(d);
        break;
      }
      while (shows(b - 1)) --b;
    }
    for (int c = a; c < b; ++c) {
      const uint8_t colour = src[c] & 0x0F;
      shown[c] = colour;
      std::memcpy(row + 2 * c, &kColourPairs[colour], 4);
    }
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
