// Brush stamps of opcode 0xFA: circular and square brushes of sizes 0-7, solid or splattered.
#include "picture/picture.h"

// One word per brush row; pixel k of a row is bit 15 - 2k (the shapes were laid out for a
// screen twice as wide). Word 36 belongs to no size.
const std::array<uint16_t, 65> circle_rows = {
    0x8000,                                                  // size 0
    0xE000, 0xE000, 0xE000,                                  // size 1
    0x7000, 0xF800, 0xF800, 0xF800, 0x7000,                  // size 2
    0x3800, 0x7C00, 0xFE00, 0xFE00, 0xFE00, 0x7C00, 0x3800,  // size 3
    0x1C00, 0x7F00, 0xFF80, 0xFF80, 0xFF80, 0xFF80, 0xFF80, 0x7F00, 0x1C00,  // size 4
    0x0E00, 0x3F80, 0x7FC0, 0x7FC0, 0xFFE0, 0xFFE0, 0xFFE0, 0x7FC0, 0x7FC0, 0x3F80,
    0x1F00,  // size 5
    0x0E00,  // not read
    0x0F80, 0x3FE0, 0x7FF0, 0x7FF0, 0xFFF8, 0xFFF8, 0xFFF8, 0xFFF8, 0xFFF8, 0x7FF0, 0x7FF0,
    0x3FE0, 0x0F80,  // size 6
    0x07C0, 0x1FF0, 0x3FF8, 0x7FFC, 0x7FFC, 0xFFFE, 0xFFFE, 0xFFFE, 0xFFFE, 0xFFFE, 0x7FFC,
    0x7FFC, 0x3FF8, 0x1FF0, 0x07C0,  // size 7
};

namespace {
constexpr uint8_t kSquare = 0x10, kSplatter = 0x20;

// One step of the splatter sequence; true when this brush pixel is painted.
inline bool splatter_step(uint8_t& state) {
  bool low = state & 1;
  state = uint8_t(state >> 1);
  if (low) state ^= 0xB8;
  return (state & 3) == 2;
}
}  // namespace

void brush_plot(PictureState& p, uint8_t x, uint8_t y) {
  const int s = p.pattern_code & 7;
  int left = 2 * x - s;  // in the doubled columns the shapes were laid out for
  if (left < 0) left = 0;
  if (left >= 2 * kPicWidth - 2 * s) left = 2 * kPicWidth - 2 * s;
  left /= 2;
  int top = y - s;
  if (top < 0) top = 0;
  if (top >= kPicLastRow - 2 * s) top = kPicLastRow - 2 * s;

  const bool square = p.pattern_code & kSquare, splatter = p.pattern_code & kSplatter;
  uint8_t state = uint8_t(p.brush_texture | 1);
  for (int r = 0; r <= 2 * s; ++r) {
    const uint16_t word = circle_rows[size_t(circle_start[size_t(s)] + r)];
    for (int k = 0; k <= s; ++k) {
      if (!square && !(word & (0x8000 >> (2 * k)))) continue;
      if (splatter && !splatter_step(state)) continue;
      // Near the right edge the left-column rule lets a brush reach column 160; those
      // pixels are dropped rather than wrapped onto the next row.
      if (left + k >= kPicWidth) continue;
      pixel_plot(p, uint8_t(left + k), uint8_t(top + r));
    }
  }
}
