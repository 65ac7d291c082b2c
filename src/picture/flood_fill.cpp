// Flood fill of opcode 0xF8: paints the 4-connected area of empty pixels around a seed,
// span by span, with the spans still to be resumed on an explicit stack.
#include <algorithm>
#include <vector>

#include "picture/picture.h"

namespace {
constexpr uint8_t kNoSpan = 161;  // L before the seed's span exists
constexpr uint8_t kDown = 1;  // directions are added to rows in 8 bits: up is 0xFF

struct SpanRecord {
  uint8_t left, right, resume_x, row, first_dir, dir, same;
};
constexpr SpanRecord kSentinel{255, 255, 255, 255, 255, 255, 255};

struct Fill {
  PictureState& p;
  uint8_t mask;
  uint8_t empty;  // mask AND 0x4F
  std::vector<SpanRecord> stack;

  bool fillable(int x, int y) const {
    return (p.buf[size_t(y * kPicWidth + x)] & mask) == empty;
  }
  void paint(int x, int y) {
    uint8_t& px = p.buf[size_t(y * kPicWidth + x)];
    px = uint8_t((px | p.pen_or) & p.pen_and);
  }
};

// The compared nibble, or 0 when the fill is skipped. Besides the fixed skip rules, a
// pen whose painted nibble would still read as empty is skipped too (a colour byte such
// as 0x1F paints visual 15): the fill would otherwise never end.
uint8_t fill_mask(const PictureState& p) {
  if (p.pen_or & 0x0F) {
    if (p.vis_colour == 15 || (p.pen_and & 0x0F) == 0x0F) return 0;
    return 0x0F;
  }
  if (p.pen_or & 0xF0) {
    if (p.pri_colour == 0x40 || (p.pen_and & 0xF0) == 0x40) return 0;
    return 0xF0;
  }
  return 0;
}
}  // namespace

void flood_fill(PictureState& p, uint8_t seed_x, uint8_t seed_y) {
  if (seed_x >= kPicWidth || seed_y >= kPicHeight) return;
  const uint8_t mask = fill_mask(p);
  if (mask == 0) return;
  Fill f{p, mask, uint8_t(mask & 0x4F), {}};
  if (!f.fillable(seed_x, seed_y)) return;

  f.stack.push_back(kSentinel);
  uint8_t L = kNoSpan, R = 0, span_row = 0, x = seed_x, y = seed_y;
  uint8_t dir = kDown, first_dir = kDown, same = 0;
  uint8_t PL = 255, PR = 255;

scan:  // (x, y) is fillable: paint its whole span
  {
    const uint8_t oldL = L, oldR = R, old_same = same;
    f.paint(x, y);
    uint8_t nl = x, nr = x;
    while (nl > 0 && f.fillable(nl - 1, y)) f.paint(--nl, y);
    while (nr < kPicWidth - 1 && f.fillable(nr + 1, y)) f.paint(++nr, y);
    L = nl, R = nr, x = nl;
    if (oldL != kNoSpan) {  // record the span just left
      if (nl == oldL && nr == oldR) {
        if (same != 1) {
          same = 1;
          f.stack.push_back({oldL, oldR, oldR, span_row, first_dir, dir, old_same});
        }
      } else {
        same = 0;
        f.stack.push_back({oldL, oldR, std::min(nr, oldR), span_row, first_dir, dir, old_same});
      }
    }
    first_dir = dir;
    span_row = y;
    y = uint8_t(y + dir);
  }

row_test:
  if (y >= kPicHeight) goto row_done;  // also a step up from row 0
  for (;;) {  // walk the row under (or over) the span
    if (f.fillable(x, y)) goto scan;
    if (dir != first_dir && same != 1 && PL <= x && x <= PR) {
      if (PR >= R) goto row_done;
      x = uint8_t(PR + 1);  // the parent span is painted already: jump over it
    }
    if (x >= R) goto row_done;
    ++x;
  }

row_done:
  if (dir == first_dir && same == 0) {  // turn back to the row the span came from
    dir = uint8_t(-dir);
    x = L;
    y = span_row;
  } else {
    const SpanRecord r = f.stack.back();
    f.stack.pop_back();
    if (r.row == 255) return;  // the sentinel: done
    L = r.left, R = r.right, x = r.resume_x, y = r.row;
    first_dir = r.first_dir, dir = r.dir, same = r.same;
    span_row = y;
  }
  PL = f.stack.back().left;
  PR = f.stack.back().right;
  y = uint8_t(span_row + dir);
  goto row_test;
}
