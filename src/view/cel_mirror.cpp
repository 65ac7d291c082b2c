// Mirroring of cels shared by a loop and its mirror loop: rows flipped left to right.
#include <algorithm>

#include "view/view.h"

namespace {
// Flips one row starting at rows[pos]; returns the position after the row's end byte.
size_t row_flip(std::span<const uint8_t> rows, size_t pos, int w, uint8_t t,
                std::vector<uint8_t>& out) {
  int total = 0;
  while (pos < rows.size() && rows[pos] != 0 && (rows[pos] >> 4) == t) {
    total += rows[pos] & 0x0F;  // leading transparent runs: dropped
    ++pos;
  }
  if (pos >= rows.size() || rows[pos] == 0) {  // nothing but transparent runs
    out.push_back(0);
    return pos + 1;
  }
  size_t first = pos;
  while (pos < rows.size() && rows[pos] != 0) total += rows[pos++] & 0x0F;
  size_t last = pos;  // the kept runs are rows[first, last)
  int margin = w - total;  // the unstored transparent pixels right of the last run
  const uint8_t run15 = uint8_t((t << 4) | 15);
  for (; margin > 15; margin -= 15) out.push_back(run15);
  if (margin > 0) out.push_back(uint8_t((t << 4) | margin));
  for (size_t i = last; i > first; --i) out.push_back(rows[i - 1]);
  out.push_back(0);
  return pos + 1;
}

}  // namespace

CelRows& cel_rows_record(ViewRef cel, int h) {
  CelRows& store = cel.view->cel_rows[cel.off];
  if (!store.sized) {
    store.capacity = uint32_t(rows_length(cel_rows(cel), h));
    store.sized = true;
  }
  return store;
}

std::vector<uint8_t> rows_flip(std::span<const uint8_t> rows, int h, int w, uint8_t t) {
  std::vector<uint8_t> out;
  out.reserve(rows.size() + size_t(h) * 2);
  size_t pos = 0;
  for (int r = 0; r < h && pos < rows.size(); ++r) pos = row_flip(rows, pos, w, t, out);
  return out;
}

namespace {
// The flip of `rows` (the cel's present rows, h of them): one made before, or made now and
// kept; returns its index in store.flips. Rows flipped twice need not come back byte for
// byte (the runs at the edges are written anew), so a flip is found by the rows it was
// made from, never assumed. A flip made in place of an old one forgets every link
// between flips and which one the present rows came from.
size_t flip_of(CelRows& store, std::span<const uint8_t> rows, int h, int w, uint8_t t) {
  for (size_t i = 0; i < store.flips.size(); ++i)
    if (rows_start_with(rows, store.flips[i].from, store.flips[i].whole)) return i;
  const bool whole = rows_complete(rows, h);
  rows = rows.first(rows_length(rows, h));
  CelFlip made{std::vector<uint8_t>(rows.begin(), rows.end()), rows_flip(rows, h, w, t), whole};
  made.to_whole = rows_complete(made.to, h);
  if (store.flips.size() < kCelFlipsKept) {
    store.flips.push_back(std::move(made));
    return store.flips.size() - 1;
  }
  const size_t slot = store.flip_next;
  store.flip_next = uint8_t((store.flip_next + 1) % kCelFlipsKept);
  store.flips[slot] = std::move(made);
  for (CelFlip& f : store.flips) f.next = -1;
  store.current = -1;
  return slot;
}
}  // namespace

std::vector<uint8_t> cel_flip_prepare(ViewRef cel, std::span<const uint8_t> rows, int h, int w,
                                      uint8_t t) {
  CelRows& store = cel.view->cel_rows[cel.off];
  return store.flips[flip_of(store, rows, h, w, t)].to;
}

void cel_orient(ViewRef cel, uint8_t loop) {
  CelHeader hd = cel_header(cel);
  uint64_t attr_off = uint64_t(cel.off) + 2;
  if (!cel || attr_off >= cel.view->data.size()) return;
  if (((hd.attr >> 4) & 7) == loop) return;  // already faces this loop's way
  cel_turn(cel, hd, loop, cel_rows_record(cel, hd.h));
}

size_t cel_turn_find(ViewRef cel, CelHeader hd, CelRows& store) {
  const size_t turn = flip_of(store, cel_rows(cel), hd.h, hd.w, hd.attr & 0x0F);
  // Only whole rows are found the same way every time: rows cut short by the end of the
  // data are compared with what lies after them too.
  if (store.current >= 0 && store.flips[size_t(store.current)].to_whole)
    store.flips[size_t(store.current)].next = int8_t(turn);
  return turn;
}

void cel_mirror(Game&, AnimObj& o) {
  if (cel_header(o.c).attr & 0x80) cel_orient(o.c, o.l_cur);
}
