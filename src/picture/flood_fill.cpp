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
  uint8_t* buf;  // pic_buf, or a copy of it
  uint8_t mask;
  uint8_t empty;  // mask AND 0x4F
  uint8_t pen_or, pen_and;
  std::vector<SpanRecord> stack;

  bool fillable(int x, int y) const {
    return (buf[size_t(y * kPicWidth + x)] & mask) == empty;
  }
  void paint(int x, int y) {
    uint8_t& px = buf[size_t(y * kPicWidth + x)];
    px = uint8_t((px | pen_or) & pen_and);
  }
};

// The compared nibble, or 0 when the fill is skipped.
uint8_t fill_mask(const PictureState& p) {
  if (p.pen_or & 0x0F) return p.vis_colour == 15 ? 0 : 0x0F;
  if (p.pen_or & 0xF0) return p.pri_colour == 0x40 ? 0 : 0xF0;
  return 0;
}

// Paints the area of the seed span by span (the seed may be unfillable: nothing happens).
void span_fill(Fill& f, uint8_t seed_x, uint8_t seed_y) {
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
}  // namespace

void flood_fill(PictureState& p, uint8_t seed_x, uint8_t seed_y) {
  if (seed_x >= kPicWidth || seed_y >= kPicHeight) return;
  const uint8_t mask = fill_mask(p);
  if (mask == 0) return;
  const uint8_t empty = uint8_t(mask & 0x4F);
  if ((p.pen_and & mask) != empty) {
    Fill f{p.buf.data(), mask, empty, p.pen_or, p.pen_and, {}};
    return span_fill(f, seed_x, seed_y);
  }
  // The pen's paint still reads as empty (a colour byte such as 0x1F paints visual 15),
  // so painted pixels would be filled again without end. The area is found on a copy
  // with a pen that clears the compared nibble, then painted once with the real pen.
  std::vector<uint8_t> area(p.buf.begin(), p.buf.end());
  Fill f{area.data(), mask, empty, 0, uint8_t(~mask), {}};
  span_fill(f, seed_x, seed_y);
  for (size_t i = 0; i < area.size(); ++i)
    if (area[i] != p.buf[i]) p.buf[i] = uint8_t((p.buf[i] | p.pen_or) & p.pen_and);
}
