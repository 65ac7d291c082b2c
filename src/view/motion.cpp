// Motion: each due object chooses its direction by wander, follow or move; the block box.
#include <cstdlib>

#include "core/game.h"
#include "view/view.h"

namespace {
// Indexed by h + 3 v, with h and v the axis results of dir_axis.
constexpr uint8_t dir_table[9] = {8, 1, 2, 7, 0, 3, 6, 5, 4};

void ego_var6(Game& g, const AnimObj& o) {
  if (o.num == 0) g.state.vars[kVarEgoDir] = o.dir;
}

int16_t centre(const AnimObj& o) { return int16_t(o.x + o.xs / 2); }

// Starts a detour after a refused step: a random direction and a random length.
void follow_detour(Game& g, AnimObj& o, int16_t ego_c, int16_t obj_c, int16_t ego_y) {
  do o.dir = uint8_t(random_next(g) % 9);
  while (o.dir == 0);
  int dist = (std::abs(ego_c - obj_c) + std::abs(ego_y - o.y)) / 2 + 1;
  if (dist <= o.step) {
    o.u29 = int8_t(o.step);
    return;
  }
  // A step size past 127 is never met by a signed byte: the detour takes the largest
  // length there is instead of drawing for ever.
  if (o.step > 127) {
    o.u29 = 127;
    return;
  }
  // Drawn again until at least the step size. Within one period of the generator's
  // 16-bit seed every byte comes up, the step size among them; the bound only guards a
  // sequence that a reseed has cut short.
  for (uint32_t tries = 0; tries < 0x10000; ++tries) {
    o.u29 = int8_t(uint8_t(random_next(g) % dist));
    if (o.u29 >= o.step) return;
  }
  o.u29 = int8_t(o.step);
}
}  // namespace

uint8_t dir_axis(int16_t d, uint16_t t) {
  if (d <= -int(t)) return 0;
  if (d < int(t)) return 1;
  return 2;
}

uint8_t dir_toward(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint16_t t) {
  uint8_t h = dir_axis(int16_t(x1 - x0), t), v = dir_axis(int16_t(y1 - y0), t);
  return dir_table[h + 3 * v];
}

void motion_wander(Game& g, AnimObj& o) {
  uint8_t count = o.u27;
  if (count != 0) --o.u27;
  if (count != 0 && !(o.flags & objf::didnt_move)) return;
  o.dir = uint8_t(random_next(g) % 9);
  ego_var6(g, o);
  if (o.u27 <= 5) {
    do o.u27 = uint8_t(random_next(g) % 51);
    while (o.u27 < 6);
  }
}

void motion_follow(Game& g, AnimObj& o) {
  const AnimObj& ego = g.view.objs[0];
  int16_t ego_c = centre(ego), obj_c = centre(o);
  uint8_t d = dir_toward(obj_c, o.y, ego_c, ego.y, o.u27);
  if (d == 0) {
    o.dir = 0;
    o.mot = mot_normal;
    g.state.flags[o.u28] = 1;
    return;
  }
  if (o.u29 == -1) {
    o.u29 = 0;
  } else if (o.flags & objf::didnt_move) {
    follow_detour(g, o, ego_c, obj_c, ego.y);
    return;
  }
  if (o.u29 == 0) {
    o.dir = d;
  } else {
    int left = o.u29 - o.step;
    o.u29 = int8_t(left);
    if (o.u29 < 0) o.u29 = 0;
  }
}

void motion_move(Game& g, AnimObj& o) {
  o.dir = dir_toward(o.x, o.y, o.u27, o.u28, o.step);
  ego_var6(g, o);
  if (o.dir == 0) move_done(g, o);
}

void move_done(Game& g, AnimObj& o) {
  o.step = uint8_t(o.u29);
  g.state.flags[o.u2A] = 1;
  o.mot = mot_normal;
  if (o.num == 0) {
    g.core.player_control = 1;
    g.state.vars[kVarEgoDir] = 0;
  }
}

void block_check(Game& g, AnimObj& o) {
  bool inside = in_block(g, uint16_t(o.x), uint16_t(o.y));
  uint8_t d = dir_index(o.dir);
  uint16_t nx = uint16_t(o.x + dir_dx[d] * o.step), ny = uint16_t(o.y + dir_dy[d] * o.step);
  if (in_block(g, nx, ny) != inside) {
    o.dir = 0;
    ego_var6(g, o);
  }
}

void objs_motion(Game& g) {
  for (AnimObj& o : g.view.objs) {
    if (!obj_in_cycle(o) || o.stc != 1) continue;
    switch (o.mot) {
      case mot_wander: motion_wander(g, o); break;
      case mot_follow: motion_follow(g, o); break;
      case mot_move: motion_move(g, o); break;
      default: break;
    }
    if (g.view.block_on && !(o.flags & objf::ign_blocks) && o.dir != 0) block_check(g, o);
  }
}
