// The two draw lists: build in drawing order, draw with saved backgrounds, erase, show.
#include <algorithm>
#include <cstring>

#include "core/game.h"
#include "screen/screen.h"
#include "view/view.h"

namespace {
DrawList& list_of(Game& g, ListKind kind) {
  return kind == ListKind::upd ? g.view.upd_list : g.view.noupd_list;
}

bool list_takes(const AnimObj& o, ListKind kind) {
  constexpr uint16_t mask = objf::drawn | objf::update | objf::animated;
  uint16_t want = kind == ListKind::upd ? mask : uint16_t(objf::drawn | objf::animated);
  return (o.flags & mask) == want && o.c;  // an object without a cel has nothing to draw
}

uint16_t sort_key(const AnimObj& o) {
  if (o.flags & objf::fixed_pri) return uint16_t(12 * (o.pri - 1));
  return uint16_t(o.y);
}

// Empties the list, keeping the entries' background buffers for the next build.
void list_release(DrawList& list) {
  for (BlitEntry& e : list.entries)
    if (e.bg.capacity()) list.spare.push_back(std::move(e.bg));
  list.entries.clear();
}

// Copies `rows` rows of n bytes, a stride apart in pic_buf and packed in the entry's
// buffer. A figure's rows are a few bytes wide: two overlapping words of eight (or four)
// bytes copy one without a call, the width's case chosen once for all the rows.
template <bool Save, typename Copy>
void rows_copy(uint8_t* pic, uint8_t* bg, int rows, int bg_stride, Copy copy) {
  for (int r = 0; r < rows; ++r, pic += kPicWidth, bg += bg_stride) {
    if (Save)
      copy(bg, pic);
    else
      copy(pic, bg);
  }
}

template <typename Word>
void overlapping_copy(uint8_t* dst, const uint8_t* src, int n) {
  Word head = 0, tail = 0;
  std::memcpy(&head, src, sizeof head);
  std::memcpy(&tail, src + n - int(sizeof tail), sizeof tail);
  std::memcpy(dst, &head, sizeof head);
  std::memcpy(dst + n - int(sizeof tail), &tail, sizeof tail);
}

// Copies between pic_buf and the entry's buffer; pixels outside the picture (an object
// put partly off it by cmd.position) are neither read nor written.
template <bool Save>
void bg_copy(Game& g, BlitEntry& e) {
  const int x0 = std::max(0, -int(e.x)), x1 = std::min(int(e.w), kPicWidth - e.x);
  if (x0 >= x1) return;
  const int r0 = std::max(0, -int(e.y)), r1 = std::min(int(e.h), kPicHeight - e.y);
  if (r0 >= r1) return;
  const int n = x1 - x0, rows = r1 - r0, stride = e.w;
  uint8_t* pic = g.pic.buf.data() + (e.y + r0) * kPicWidth + e.x + x0;
  uint8_t* bg = e.bg.data() + r0 * stride + x0;
  if (n > 16) {
    rows_copy<Save>(pic, bg, rows, stride,
                    [n](uint8_t* d, const uint8_t* s) { std::memcpy(d, s, size_t(n)); });
  } else if (n >= 8) {
    rows_copy<Save>(pic, bg, rows, stride,
                    [n](uint8_t* d, const uint8_t* s) { overlapping_copy<uint64_t>(d, s, n); });
  } else if (n >= 4) {
    rows_copy<Save>(pic, bg, rows, stride,
                    [n](uint8_t* d, const uint8_t* s) { overlapping_copy<uint32_t>(d, s, n); });
  } else {
    rows_copy<Save>(pic, bg, rows, stride, [n](uint8_t* d, const uint8_t* s) {
      for (int i = 0; i < n; ++i) d[i] = s[i];
    });
  }
}
}  // namespace

void list_build(Game& g, ListKind kind) {
  DrawList& list = list_of(g, kind);
  list_release(list);
  auto& taken = list.taken;
  taken.clear();
  for (const AnimObj& o : g.view.objs)
    if (list_takes(o, kind)) taken.push_back({sort_key(o), o.num});
  // Smallest key first, equal keys by object number. Keys of 255 and more (fixed
  // priorities of 0 or past 22) go after all others, by object number. Numbers are
  // unique, so the order is total and the sort needs no stable work buffer.
  std::sort(taken.begin(), taken.end(), [](const DrawList::Taken& a, const DrawList::Taken& b) {
    bool a_low = a.key < 255, b_low = b.key < 255;
    if (a_low != b_low) return a_low;
    if (a_low && a.key != b.key) return a.key < b.key;
    return a.num < b.num;
  });
  for (const DrawList::Taken& t : taken) {
    AnimObj& o = g.view.objs[t.num];
    o.B = int16_t(list.entries.size());
    BlitEntry& e = list.entries.emplace_back();
    e.obj = t.num;
    e.x = o.x;
    e.y = int16_t(o.y - o.ys + 1);
    e.w = uint16_t(o.xs);
    e.h = uint16_t(o.ys);
    if (!list.spare.empty()) {
      e.bg = std::move(list.spare.back());
      list.spare.pop_back();
    }
  }
}

void list_draw(Game& g, ListKind kind) {
  for (BlitEntry& e : list_of(g, kind).entries) {
    const size_t size = size_t(e.w) * e.h;
    if (e.bg.size() < size) e.bg.resize(size);  // grows once to the largest cel it held
    bg_copy<true>(g, e);
    e.saved = true;
    if (e.obj < g.view.objs.size()) cel_blit(g, g.view.objs[e.obj]);
  }
}

void list_erase(Game& g, ListKind kind) {
  DrawList& list = list_of(g, kind);
  for (auto it = list.entries.rbegin(); it != list.entries.rend(); ++it) {
    if (it->saved) bg_copy<false>(g, *it);
    if (it->obj < g.view.objs.size()) g.view.objs[it->obj].B = -1;
  }
  list_release(list);
}

void list_show(Game& g, ListKind kind) {
  DrawList& list = list_of(g, kind);
  for (auto it = list.entries.rbegin(); it != list.entries.rend(); ++it) {
    if (it->obj >= g.view.objs.size()) continue;
    AnimObj& o = g.view.objs[it->obj];
    object_region_update(g, o);
    if (o.stc != o.st) continue;
    if (o.x == o.xc && o.y == o.yc) {
      o.flags |= objf::didnt_move;
    } else {
      o.xc = o.x;
      o.yc = o.y;
      o.flags &= uint16_t(~objf::didnt_move);
    }
  }
}

void objs_erase(Game& g) {
  list_erase(g, ListKind::upd);
  list_erase(g, ListKind::noupd);
}

void objs_draw(Game& g) {
  list_build(g, ListKind::noupd);
  list_draw(g, ListKind::noupd);
  list_build(g, ListKind::upd);
  list_draw(g, ListKind::upd);
}

void objs_show(Game& g) {
  list_show(g, ListKind::noupd);
  list_show(g, ListKind::upd);
}
