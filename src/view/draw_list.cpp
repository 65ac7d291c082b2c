// The two draw lists: build in drawing order, draw with saved backgrounds, erase, show.
#include <algorithm>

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

// Copies between pic_buf and the entry's buffer; pixels outside the picture (an object
// put partly off it by cmd.position) are neither read nor written.
template <bool Save>
void bg_copy(Game& g, BlitEntry& e) {
  auto& buf = g.pic.buf;
  int x0 = std::max(0, -int(e.x)), x1 = std::min(int(e.w), kPicWidth - e.x);
  for (int r = 0; r < e.h; ++r) {
    int py = e.y + r;
    if (py < 0 || py >= kPicHeight || x0 >= x1) continue;
    uint8_t* pic = &buf[size_t(py * kPicWidth + e.x + x0)];
    uint8_t* bg = &e.bg[size_t(r * e.w + x0)];
    if (Save)
      std::copy(pic, pic + (x1 - x0), bg);
    else
      std::copy(bg, bg + (x1 - x0), pic);
  }
}
}  // namespace

void list_build(Game& g, ListKind kind) {
  DrawList& list = list_of(g, kind);
  list.entries.clear();
  struct Taken {
    uint16_t key;
    uint8_t num;
  };
  std::vector<Taken> taken;
  for (const AnimObj& o : g.view.objs)
    if (list_takes(o, kind)) taken.push_back({sort_key(o), o.num});
  // Smallest key first, equal keys by object number. Keys of 255 and more (fixed
  // priorities of 0 or past 22) go after all others.
  std::stable_sort(taken.begin(), taken.end(), [](const Taken& a, const Taken& b) {
    bool a_low = a.key < 255, b_low = b.key < 255;
    if (a_low != b_low) return a_low;
    return a_low && a.key < b.key;
  });
  for (const Taken& t : taken) {
    AnimObj& o = g.view.objs[t.num];
    o.B = int16_t(list.entries.size());
    BlitEntry e;
    e.obj = t.num;
    e.x = o.x;
    e.y = int16_t(o.y - o.ys + 1);
    e.w = uint16_t(o.xs);
    e.h = uint16_t(o.ys);
    list.entries.push_back(std::move(e));
  }
}

void list_draw(Game& g, ListKind kind) {
  for (BlitEntry& e : list_of(g, kind).entries) {
    e.bg.resize(size_t(e.w) * e.h);
    bg_copy<true>(g, e);
    if (e.obj < g.view.objs.size()) cel_blit(g, g.view.objs[e.obj]);
  }
}

void list_erase(Game& g, ListKind kind) {
  DrawList& list = list_of(g, kind);
  for (auto it = list.entries.rbegin(); it != list.entries.rend(); ++it) {
    if (it->bg.size() == size_t(it->w) * it->h) bg_copy<false>(g, *it);
    if (it->obj < g.view.objs.size()) g.view.objs[it->obj].B = -1;
  }
  list.entries.clear();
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
