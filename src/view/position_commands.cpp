// The positioning commands: place, query and measure objects; horizon, block, priority.
#include <cstdlib>

#include "view/cmd_args.h"
#include "view/view_commands.h"

namespace {
// Carries out the commands that place objects, measure them and set the limits on where they may
// stand. Handlers that take an object skip their work when arg_obj yields none, yet still return
// ip moved past their arguments, so the next command is read from the right byte. Plain placing
// stores the coordinates untested, while the reposition commands hand the result to pos_fix, which
// may shift it.
void place(AnimObj& o, uint8_t x, uint8_t y) {
  o.x = o.xc = x;
  o.y = o.yc = y;
}

// Leaves xc and yc alone, unlike place, so obj_collides still sees the earlier baseline when it
// tests whether two objects crossed.
void place_fixed(Game& g, AnimObj& o, uint8_t x, uint8_t y) {
  o.x = x;
  o.y = y;
  o.flags |= objf::repos;
  pos_fix(g, o);
}

// A coordinate moved by a signed amount; one that would fall below 0 becomes 0.
int16_t moved(int16_t c, uint8_t amount) {
  // The byte is read as signed: 250 means -6, so a coordinate of 4 gives -2 and ends as 0.
  int v = c + int8_t(amount);
  return int16_t(v < 0 ? 0 : v);
}

}  // namespace

// The coordinates (arguments 1 and 2) are variables in the .v forms and in cmd.reposition,
// as the rows' masks say.
CodePos cmd_position(Game& g, CodePos ip, ArgMask mask) {
  if (AnimObj* o = arg_obj(g, ip, mask)) place(*o, arg_value(g, ip, mask, 1), arg_value(g, ip, mask, 2));
  return ip + 3;
}

CodePos cmd_get_position(Game& g, CodePos ip, ArgMask mask) {
  if (AnimObj* o = arg_obj(g, ip, mask)) {
    g.state.vars[code_arg(g, ip, 1)] = uint8_t(o->x);
    g.state.vars[code_arg(g, ip, 2)] = uint8_t(o->y);
  }
  return ip + 3;
}

CodePos cmd_reposition(Game& g, CodePos ip, ArgMask mask) {
  if (AnimObj* o = arg_obj(g, ip, mask)) {
    o->flags |= objf::repos;
    o->x = moved(o->x, arg_value(g, ip, mask, 1));
    o->y = moved(o->y, arg_value(g, ip, mask, 2));
    // Runs after both coordinates have changed, so that only the final spot is tested and not a
    // half-moved one.
    pos_fix(g, *o);
  }
  return ip + 3;
}

CodePos cmd_reposition_to(Game& g, CodePos ip, ArgMask mask) {
  if (AnimObj* o = arg_obj(g, ip, mask)) place_fixed(g, *o, arg_value(g, ip, mask, 1), arg_value(g, ip, mask, 2));
  return ip + 3;
}

CodePos cmd_distance(Game& g, CodePos ip, ArgMask mask) {
  AnimObj* a = arg_obj(g, ip, mask, 0);
  AnimObj* b = arg_obj(g, ip, mask, 1);
  if (!a || !b) return ip + 3;
  VarByte& out = g.state.vars[code_arg(g, ip, 2)];
  // 255 is kept for a pair not both drawn, which is why real distances are capped at 254.
  if (!(a->flags & objf::drawn) || !(b->flags & objf::drawn)) {
    out = 255;
  } else {
    // Baselines vertically plus cel centres horizontally: x 10 width 20 and x 50 width 10 have
    // centres 20 and 55, so with baselines 5 apart the distance is 40.
    int d = std::abs(a->y - b->y) + std::abs((a->x + a->xs / 2) - (b->x + b->xs / 2));
    out = uint8_t(d <= 254 ? d : 254);
  }
  return ip + 3;
}

CodePos cmd_set_horizon(Game& g, CodePos ip, ArgMask mask) {
  g.view.horizon = arg_value(g, ip, mask, 0);
  return ip + 1;
}

CodePos cmd_ignore_horizon(Game& g, CodePos ip, ArgMask mask) { return obj_flags<objf::ign_horizon, 0>(g, ip, mask); }
CodePos cmd_observe_horizon(Game& g, CodePos ip, ArgMask mask) { return obj_flags<0, objf::ign_horizon>(g, ip, mask); }
CodePos cmd_obj_on_water(Game& g, CodePos ip, ArgMask mask) { return obj_flags<objf::on_water, 0>(g, ip, mask); }
CodePos cmd_obj_on_land(Game& g, CodePos ip, ArgMask mask) { return obj_flags<objf::on_land, 0>(g, ip, mask); }
CodePos cmd_obj_on_anything(Game& g, CodePos ip, ArgMask mask) {
  return obj_flags<0, objf::on_water | objf::on_land>(g, ip, mask);
}
CodePos cmd_ignore_objects(Game& g, CodePos ip, ArgMask mask) { return obj_flags<objf::ign_objs, 0>(g, ip, mask); }
CodePos cmd_observe_objects(Game& g, CodePos ip, ArgMask mask) { return obj_flags<0, objf::ign_objs>(g, ip, mask); }
CodePos cmd_ignore_blocks(Game& g, CodePos ip, ArgMask mask) { return obj_flags<objf::ign_blocks, 0>(g, ip, mask); }
CodePos cmd_observe_blocks(Game& g, CodePos ip, ArgMask mask) { return obj_flags<0, objf::ign_blocks>(g, ip, mask); }

CodePos cmd_block(Game& g, CodePos ip, ArgMask mask) {
  // in_block compares strictly, so corners 10 and 20 enclose 11 to 19; corners given in reverse
  // order enclose nothing.
  g.view.block_on = 1;
  g.view.block_x1 = arg_value(g, ip, mask, 0);
  g.view.block_y1 = arg_value(g, ip, mask, 1);
  g.view.block_x2 = arg_value(g, ip, mask, 2);
  g.view.block_y2 = arg_value(g, ip, mask, 3);
  return ip + 4;
}

CodePos cmd_unblock(Game& g, CodePos ip, ArgMask) {
  g.view.block_on = 0;
  return ip;
}

// The priority is a variable in cmd.set.priority.v (the row's mask).
CodePos cmd_set_priority(Game& g, CodePos ip, ArgMask mask) {
  if (AnimObj* o = arg_obj(g, ip, mask)) {
    // Without this flag control_check would overwrite the priority with that of the object's row.
    o->flags |= objf::fixed_pri;
    o->pri = arg_value(g, ip, mask, 1);
  }
  return ip + 2;
}
// The old priority stays in place until the next control_check takes one from the row.
CodePos cmd_release_priority(Game& g, CodePos ip, ArgMask mask) { return obj_flags<0, objf::fixed_pri>(g, ip, mask); }

CodePos cmd_get_priority(Game& g, CodePos ip, ArgMask mask) {
  if (AnimObj* o = arg_obj(g, ip, mask)) g.state.vars[code_arg(g, ip, 1)] = o->pri;
  return ip + 2;
}
