// Where an object may stand: picture bounds, horizon, control lines, other objects.
#include <algorithm>

#include "core/game.h"
#include "view/view.h"

namespace {
// Priority nibbles of pic_buf that are control values rather than bands.
constexpr uint8_t kBarrier = 0, kCondBarrier = 1, kSignal = 2, kWater = 3;

bool pos_passes(Game& g, AnimObj& o) {
  return pos_valid(g, o) && !obj_collides(g, o) && control_check(g, o);
}

// How long the spiral's legs must grow before its square holds every position that
// pos_valid accepts; 0 when there is none (a cel wider or taller than the picture).
int spiral_reach(const Game& g, const AnimObj& o) {
  const int x_min = 0, x_max = kPicWidth - o.xs;
  const int y_min = (o.flags & objf::ign_horizon) ? o.ys - 1
                                                   : std::max(o.ys - 1, g.view.horizon + 1);
  const int y_max = kPicLastRow;
  if (x_max < x_min || y_max < y_min) return 0;
  const int far = std::max({o.x - x_min, x_max - o.x, o.y - y_min, y_max - o.y, 0});
  return 2 * far + 2;
}

// Walks the square spiral around the object's position: left, down, right, up, each leg
// one pixel longer than the leg two before it. False when no position passes; without a
// bound it would never end on a picture where no position passes.
bool spiral_search(Game& g, AnimObj& o) {
  static constexpr int dx[4] = {-1, 0, 1, 0}, dy[4] = {0, 1, 0, -1};
  const int reach = spiral_reach(g, o);
  for (int leg = 0; leg / 2 + 1 <= reach; ++leg) {
    const int len = leg / 2 + 1, d = leg % 4;
    for (int i = 0; i < len; ++i) {
      o.x = int16_t(o.x + dx[d]);
      o.y = int16_t(o.y + dy[d]);
      if (pos_passes(g, o)) return true;
    }
  }
  return false;
}
}  // namespace

bool pos_valid(const Game& g, const AnimObj& o) {
  return o.x >= 0 && o.x + o.xs <= kPicWidth && o.y - o.ys >= -1 && o.y <= kPicLastRow &&
         ((o.flags & objf::ign_horizon) || o.y > int(g.view.horizon));
}

bool in_block(const Game& g, uint16_t x, uint16_t y) {
  const ViewState& v = g.view;
  return v.block_x1 < x && x < v.block_x2 && v.block_y1 < y && y < v.block_y2;
}

bool control_check(Game& g, AnimObj& o) {
  if (!(o.flags & objf::fixed_pri))
    o.pri = g.screen.row_priority[size_t(std::clamp<int>(o.y, 0, kPicLastRow))];
  bool water = false, signal = false, ok = true;
  // Priority 15 stands anywhere; an object without a cel has no baseline to test.
  if (o.pri != 15 && o.c) {
    water = true;
    const bool row_in = o.y >= 0 && o.y < kPicHeight;
    for (int i = 0; i < o.xs && ok; ++i) {
      int x = o.x + i;
      if (!row_in || x < 0 || x >= kPicWidth) {  // off the picture: no place to stand
        ok = false;
        break;
      }
      uint8_t ctl = g.pic.buf[size_t(o.y * kPicWidth + x)] >> 4;
      if (ctl == kBarrier) {
        ok = false;
      } else if (ctl != kWater) {
        water = false;
        if (ctl == kCondBarrier && !(o.flags & objf::ign_blocks)) ok = false;
        if (ctl == kSignal) signal = true;
      }
    }
    if (ok) ok = water ? !(o.flags & objf::on_land) : !(o.flags & objf::on_water);
  }
  if (o.num == 0) {
    g.state.flags[kFlagEgoSignal] = signal;
    g.state.flags[kFlagEgoWater] = water;
  }
  return ok;
}

bool obj_collides(const Game& g, const AnimObj& o) {
  if (o.flags & objf::ign_objs) return false;
  for (const AnimObj& other : g.view.objs) {
    if (other.num == o.num || !other.c) continue;
    if ((other.flags & (objf::drawn | objf::animated)) != (objf::drawn | objf::animated)) continue;
    if (other.flags & objf::ign_objs) continue;
    if (o.x + o.xs < other.x || other.x + other.xs < o.x) continue;
    if (o.y == other.y || (o.y > other.y && o.yc < other.yc) ||
        (o.y < other.y && o.yc > other.yc))
      return true;
  }
  return false;
}

void pos_fix(Game& g, AnimObj& o) {
  const int16_t start_x = o.x, start_y = o.y;
  if (o.y <= int(g.view.horizon) && !(o.flags & objf::ign_horizon))
    o.y = int16_t(g.view.horizon + 1);
  if (pos_passes(g, o) || spiral_search(g, o)) return;
  // Nowhere to stand: the object stays where it was, its priority taken from there.
  o.x = start_x;
  o.y = start_y;
  control_check(g, o);
}
