// The per-cycle object update: loops by direction, cels by cycle time, one step each.
#include "core/game.h"
#include "view/view.h"

namespace {
// The loop for each direction; 4 keeps the present loop.
constexpr uint8_t dir_loop2[9] = {4, 4, 0, 0, 0, 4, 1, 1, 1};
// By the numbering of dir_table in motion.cpp, up (1) takes loop 3, down (5) loop 2, the three
// rightward directions loop 0 and the three leftward ones loop 1.
constexpr uint8_t dir_loop4[9] = {4, 3, 0, 0, 0, 2, 1, 1, 1};

uint8_t loop_choice(const AnimObj& o) {
  if (o.flags & objf::fix_loop) return 4;
  if (o.l_total == 2 || o.l_total == 3) return dir_loop2[dir_index(o.dir)];
  if (o.l_total == 4) return dir_loop4[dir_index(o.dir)];
  return 4;
}

void obj_turn_and_cycle(Game& g, AnimObj& o) {
  uint8_t choice = loop_choice(o);
  // A turn waits for the cycle in which the step counter is 1, the same one in which objs_motion
  // chooses a direction.
  if (o.stc == 1 && choice != 4 && choice != o.l_cur) obj_set_loop(g, o, choice);
  // With ct at 3 the cel advances on every third update; a counter of 0 holds the cel still.
  if ((o.flags & objf::cycling) && o.ctcopy != 0) {
    if (--o.ctcopy == 0) {
      cel_advance(g, o);
      o.ctcopy = o.ct;
    }
  }
}

// Edge code of the new position after clamping it to the screen and the horizon.
uint8_t edges_clamp(const Game& g, const AnimObj& o, int& x, int& y) {
  uint8_t code = kEdgeNone;
  if (x < 0) {
    x = 0;
    code = kEdgeLeft;
  } else if (x + o.xs > kPicWidth) {
    x = kPicWidth - o.xs;
    code = kEdgeRight;
  }
  // The vertical tests come last, so in a corner the top or bottom code replaces the left or right
  // one.
  if (y - o.ys < -1) {
    y = o.ys - 1;
    code = kEdgeTop;
  } else if (y > kPicLastRow) {
    y = kPicLastRow;
    code = kEdgeBottom;
  } else if (!(o.flags & objf::ign_horizon) && y <= int(g.view.horizon)) {
    y = g.view.horizon + 1;
    code = kEdgeTop;
  }
  return code;
}

void obj_step(Game& g, AnimObj& o) {
  // With st at 3 the counter goes 3, 2, 1 and the object moves on every third call. A counter of 0
  // moves it at once.
  if (o.stc != 0) {
    uint8_t was = o.stc--;
    if (was != 1) return;  // not this object's cycle to step
  }
  // list_show compares stc with st to recognise an object that has just stepped, so the reload
  // belongs before any movement.
  o.stc = o.st;
  const int16_t old_x = o.x, old_y = o.y;
  int x = o.x, y = o.y;
  // A freshly repositioned object skips one step, but its place is still clamped and tested.
  if (!(o.flags & objf::repos)) {
    uint8_t d = dir_index(o.dir);
    x = int16_t(x + dir_dx[d] * o.step);
    y = int16_t(y + dir_dy[d] * o.step);
  }
  uint8_t code = edges_clamp(g, o, x, y);
  o.x = int16_t(x);
  o.y = int16_t(y);
  // The old place may no longer be valid either, so pos_fix tests it again and searches around it
  // if needed. A refused step reports no edge.
  if (obj_collides(g, o) || !control_check(g, o)) {
    o.x = old_x;
    o.y = old_y;
    code = 0;
    pos_fix(g, o);
  }
  if (code != 0) {
    if (o.num == 0) {
      g.state.vars[kVarEgoEdge] = code;
    } else {
      g.state.vars[kVarEdgeObject] = o.num;
      g.state.vars[kVarObjectEdge] = code;
    }
    // An edge ends a move as if its target had been reached: the flag is set and the step size
    // restored.
    if (o.mot == mot_move) move_done(g, o);
  }
  o.flags &= uint16_t(~objf::repos);
}
}  // namespace

void cel_advance(Game& g, AnimObj& o) {
  if (o.flags & objf::skip_cel) {
    o.flags &= uint16_t(~objf::skip_cel);
    return;
  }
  const uint8_t last = uint8_t(o.c_total - 1);
  uint8_t cel = o.c_cur;
  bool ends = false;
  switch (o.cyc) {
    case cyc_normal:
      cel = cel >= last ? 0 : uint8_t(cel + 1);
      break;
    case cyc_end_loop:
      if (cel >= last) {
        ends = true;
      } else {
        // The loop ends on reaching the last cel, not one advance later: with 4 cels, going from 2
        // to 3 already sets the flag.
        ends = ++cel == last;
      }
      break;
    case cyc_rev_loop:
      if (cel == 0) {
        ends = true;
      } else {
        ends = --cel == 0;
      }
      break;
    case cyc_reverse:
      cel = cel == 0 ? last : uint8_t(cel - 1);
      break;
    default:
      break;
  }
  if (ends) {
    g.state.flags[o.u27] = 1;
    o.flags &= uint16_t(~objf::cycling);
    o.dir = 0;
    o.cyc = cyc_normal;
  }
  obj_set_cel(g, o, cel);
}

void objs_step(Game& g) {
  g.state.vars[kVarEgoEdge] = 0;
  g.state.vars[kVarEdgeObject] = 0;
  g.state.vars[kVarObjectEdge] = 0;
  for (AnimObj& o : g.view.objs)
    if (obj_in_cycle(o)) obj_step(g, o);
}

void objs_update(Game& g) {
  int counted = 0;
  for (AnimObj& o : g.view.objs) {
    if (!obj_in_cycle(o)) continue;
    ++counted;
    obj_turn_and_cycle(g, o);
  }
  if (counted == 0) return;
  // Erasing first puts the saved backgrounds back into pic.buf, where control_check reads the
  // control lines while the objects step.
  list_erase(g, ListKind::upd);
  objs_step(g);
  list_build(g, ListKind::upd);
  list_draw(g, ListKind::upd);
  list_show(g, ListKind::upd);
  // The ego's water and land limits last for one update and must be set again to stay in force.
  if (!g.view.objs.empty()) g.view.objs[0].flags &= uint16_t(~(objf::on_water | objf::on_land));
}
