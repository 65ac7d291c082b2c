// Flood fill of opcode 0xF8: paints the 4-connected area of empty pixels around a seed,
// span by span, with the spans still to be resumed on an explicit stack.
#include <algorithm>
#include <vector>

#include "picture/picture.h"

namespace {
constexpr int8_t kDown = 1;  // directions are added to rows: down is 1, up is -1

// A painted span whose neighbouring rows are not walked to the end yet.
struct SpanRecord {
  uint8_t left, right, row;
  uint8_t resume_x;   // the column of the neighbouring row where the walk goes on
  int8_t first_dir;   // the direction in which the span's neighbours were first walked
  int8_t dir;         // the direction being walked when the span was left
  bool same;          // the span has the extent of the span before it
};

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

// A fill that also lists where it painted. A type of its own, so that the common fill's
// pixel loop carries no test of whether to list.
struct ListingFill : Fill {
  std::vector<uint16_t>* painted;
  void paint(int x, int y) {
    Fill::paint(x, y);
    painted->push_back(uint16_t(y * kPicWidth + x));
  }
};

// Where the walk stands: the span last painted or resumed, and the row it walks next.
struct Walk {
  int left = 0, right = 0, row = 0;  // the current span, painted already
  int x = 0, y = 0;                  // the cursor: the next pixel to test
  int8_t dir = kDown, first_dir = kDown;
  // The current span has the extent of the one before it, so the row behind it is all
  // parent span: it neither turns back nor is recorded a second time.
  bool same = false;
  bool started = false;  // false until the seed's own span is painted
  // The span on top of the stack when the row was entered, painted already; the walk
  // back over the row it came from jumps over it. None when parent_left > parent_right.
  int parent_left = 1, parent_right = 0;
};

// The compared nibble, or 0 when the fill is skipped.
uint8_t fill_mask(const PictureState& p) {
  if (p.pen_or & 0x0F) return p.vis_colour == 15 ? 0 : 0x0F;
  if (p.pen_or & 0xF0) return p.pri_colour == 0x40 ? 0 : 0xF0;
  return 0;
}

// Pushes the current span, which the walk leaves for the span from `left` to `right` on
// the next row. When that span repeats the current one's extent, the current span is
// pushed only if it was not itself a repeat.
[[gnu::always_inline]] inline void span_leave(Fill& f, Walk& w, int left, int right) {
  const bool was_same = w.same;
  int resume_x;
  if (left == w.left && right == w.right) {
    if (w.same) return;
    w.same = true;
    resume_x = w.right;
  } else {
    w.same = false;
    resume_x = std::min(right, w.right);
  }
  f.stack.push_back({uint8_t(w.left), uint8_t(w.right), uint8_t(w.row), uint8_t(resume_x),
                     w.first_dir, w.dir, was_same});
}

// Paints the whole span through the cursor, a fillable pixel, makes it the current span
// and sets the cursor on its left end one row on in the same direction.
template <class F>
[[gnu::always_inline]] inline void span_paint(F& f, Walk& w) {
  const int y = w.y;
  int left = w.x, right = w.x;
  f.paint(w.x, y);
  while (left > 0 && f.fillable(left - 1, y)) f.paint(--left, y);
  while (right < kPicLastColumn && f.fillable(right + 1, y)) f.paint(++right, y);
  if (w.started) span_leave(f, w, left, right);
  w.started = true;
  w.left = left, w.right = right, w.row = y;
  w.first_dir = w.dir;
  w.x = left;
  w.y = y + w.dir;
}

// Moves the cursor along its row, over the columns of the current span, to the next
// fillable pixel; false when there is none (or the row lies outside the picture).
[[gnu::always_inline]] inline bool row_walk(const Fill& f, Walk& w) {
  if (w.y < 0 || w.y > kPicLastRow) return false;
  for (;; ++w.x) {
    if (f.fillable(w.x, w.y)) return true;
    const bool back = w.dir != w.first_dir && !w.same;  // on the row the span came from
    if (back && w.parent_left <= w.x && w.x <= w.parent_right) {
      if (w.parent_right >= w.right) return false;
      w.x = w.parent_right + 1;  // column parent_right + 1 ended the parent: not fillable
    }
    if (w.x >= w.right) return false;
  }
}

// The row is done: the walk turns back to the row the current span came from, or else
// resumes the span on top of the stack. False when the stack is empty: the fill is done.
[[gnu::always_inline]] inline bool row_next(Fill& f, Walk& w) {
  if (w.dir == w.first_dir && !w.same) {
    w.dir = int8_t(-w.dir);
    w.x = w.left;
  } else {
    if (f.stack.empty()) return false;
    const SpanRecord r = f.stack.back();
    f.stack.pop_back();
    w.left = r.left, w.right = r.right, w.row = r.row;
    w.x = r.resume_x;
    w.first_dir = r.first_dir, w.dir = r.dir, w.same = r.same;
  }
  w.parent_left = f.stack.empty() ? 1 : f.stack.back().left;
  w.parent_right = f.stack.empty() ? 0 : f.stack.back().right;
  w.y = w.row + w.dir;
  return true;
}

// Paints the area of the seed span by span (the seed may be unfillable: nothing happens).
template <class F>
void span_fill(F& f, uint8_t seed_x, uint8_t seed_y) {
  if (!f.fillable(seed_x, seed_y)) return;
  Walk w;
  w.x = seed_x, w.y = seed_y;
  for (;;) {
    span_paint(f, w);
    while (!row_walk(f, w))
      if (!row_next(f, w)) return;
  }
}
}  // namespace

void flood_fill(PictureState& p, uint8_t seed_x, uint8_t seed_y, FillMemo* memo) {
  if (seed_x >= kPicWidth || seed_y >= kPicHeight) return;
  const uint8_t mask = fill_mask(p);
  if (mask == 0) return;
  const uint8_t empty = uint8_t(mask & 0x4F);
  if ((p.pen_and & mask) != empty) {
    if (memo) memo->clear();  // this fill changes what reads as empty
    Fill f{p.buf.data(), mask, empty, p.pen_or, p.pen_and, {}};
    return span_fill(f, seed_x, seed_y);
  }
  // The pen's paint still reads as empty (a colour byte such as 0x1F paints visual 15),
  // so painted pixels would be filled again without end. The area is found on a copy
  // with a pen that clears the compared nibble, then painted once with the real pen.
  std::vector<uint8_t> own;
  std::vector<uint8_t>& copy = memo ? memo->areas : own;
  if (!memo || memo->areas.empty() || memo->pen_or != p.pen_or || memo->pen_and != p.pen_and || memo->mask != mask) {
    copy.assign(p.buf.begin(), p.buf.end());
    if (memo) memo->pen_or = p.pen_or, memo->pen_and = p.pen_and, memo->mask = mask;
  }
  std::vector<uint16_t> area;
  ListingFill f{{copy.data(), mask, empty, 0, uint8_t(~mask), {}}, &area};
  span_fill(f, seed_x, seed_y);
  for (const uint16_t i : area) p.buf[i] = uint8_t((p.buf[i] | p.pen_or) & p.pen_and);
}
