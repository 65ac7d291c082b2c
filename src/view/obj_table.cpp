// The animated-object table: allocation, selection of view, loop and cel, animation.
#include "core/errors.h"
#include "core/game.h"
#include "view/view.h"

// Keeps the object records and makes each one's view, loop and cel agree with the loaded data.
// Selection runs downwards: obj_set_view ends in obj_set_loop, which ends in obj_set_cel, where
// size and position are settled. Calling objs_init again replaces the records, so pointers got
// from obj_get must not be kept across it.
void objs_init(Game& g, int count) {
  if (count < 0) count = 0;
  g.view.objs.assign(size_t(count), AnimObj{});
  for (int i = 0; i < count; ++i) g.view.objs[size_t(i)].num = uint8_t(i);
}

AnimObj* obj_get(Game& g, uint8_t n) {
  return n < g.view.objs.size() ? &g.view.objs[n] : nullptr;
}

void obj_view_detach(AnimObj& o) {
  o.v = nullptr;
  o.l = {};
  o.c = {};
  o.B = -1;
}

void obj_set_view(Game& g, AnimObj& o, uint8_t view) {
  ViewEntry* entry = view_find(g, view);
  if (!entry) game_error(g, ErrorCode::set_view_not_loaded, view);
  o.v = entry;
  o.v_cur = view;
  o.l_total = view_loop_count(*entry);
  obj_set_loop(g, o, o.l_cur < o.l_total ? o.l_cur : 0);
}

void obj_set_loop(Game& g, AnimObj& o, uint8_t loop) {
  if (!o.v) game_error(g, ErrorCode::loop_without_view, o.num);
  if (loop >= o.l_total) game_error(g, ErrorCode::loop_past_view, o.num);
  o.l_cur = loop;
  o.l = view_loop(*o.v, loop);
  o.c_total = loop_cel_count(o.l);
  // The cel number survives when the new loop has it: 5 stays in a loop of 6 cels, but becomes 0
  // in a loop of 4.
  if (o.c_cur >= o.c_total) o.c_cur = 0;
  obj_set_cel(g, o, o.c_cur);
}

void obj_set_cel(Game& g, AnimObj& o, uint8_t cel) {
  if (!o.v) game_error(g, ErrorCode::cel_without_view, o.num);
  if (cel >= o.c_total) game_error(g, ErrorCode::cel_past_loop, o.num);
  o.c_cur = cel;
  o.c = loop_cel(o.l, cel);
  CelHeader hd = cel_header(o.c);
  o.xs = hd.w;
  o.ys = hd.h;
  if (o.x + o.xs > kPicWidth) {
    o.x = int16_t(kPicWidth - o.xs);
    o.flags |= objf::repos;
  }
  // The cel's top row is y - ys + 1, so ys 10 with y 8 gives -2 here, and y becomes 9.
  if (o.y - o.ys < -1) {
    o.flags |= objf::repos;
    o.y = int16_t(o.ys - 1);
    if (o.y <= int(g.view.horizon) && !(o.flags & objf::ign_horizon))
      o.y = int16_t(g.view.horizon + 1);
  }
}

void obj_animate(Game& g, uint8_t n) {
  AnimObj* o = obj_get(g, n);
  if (!o) game_error(g, ErrorCode::animate_past_table, n);
  if (o->flags & objf::animated) return;
  // Replaces the whole flags word, dropping earlier settings such as fixed_pri; an object already
  // animated has returned above and keeps its own.
  o->flags = objf::animated | objf::cycling | objf::update;
  o->mot = mot_normal;
  o->cyc = cyc_normal;
  o->dir = 0;
}

uint8_t ego_dir(const Game& g) { return g.view.objs.empty() ? 0 : g.view.objs[0].dir; }

void ego_dir_set(Game& g, uint8_t dir) {
  if (!g.view.objs.empty()) g.view.objs[0].dir = dir;
}

void ego_set_normal_motion(Game& g) {
  if (!g.view.objs.empty()) g.view.objs[0].mot = mot_normal;
}
