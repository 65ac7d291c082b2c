// The motion commands: move, follow, wander, stop and start, step size and time, control.
#include "view/cmd_args.h"
#include "view/view_commands.h"

namespace {
void move_start(Game& g, AnimObj& o, uint8_t x, uint8_t y, uint8_t step, uint8_t flag) {
  o.mot = mot_move;
  o.u27 = x;
  o.u28 = y;
  // Kept for move_done, which puts it back through uint8_t: a step of 200 is held as -56 and
  // returns as 200.
  o.u29 = int8_t(o.step);
  // A step argument of 0 keeps the object's present step size.
  if (step != 0) o.step = step;
  o.u2A = flag;
  g.state.flags[flag] = 0;
  o.flags |= objf::update;
  if (o.num == 0) g.core.player_control = 0;
  // Picks the first direction at once, and must come last: an object already nearer than one step
  // on both axes ends its move here. With step 3, x 50 and target 52 the x axis counts as reached;
  // if y does too, move_done sets the flag, restores the step and gives the ego's control back,
  // which the lines above would otherwise undo.
  motion_move(g, o);
}
}  // namespace

// x, y and the step size are variables in cmd.move.obj.v, the flag never (the rows' masks).
CodePos cmd_move_obj(Game& g, CodePos ip, ArgMask mask) {
  if (AnimObj* o = arg_obj(g, ip, mask))
    move_start(g, *o, arg_value(g, ip, mask, 1), arg_value(g, ip, mask, 2), arg_value(g, ip, mask, 3),
               arg_value(g, ip, mask, 4));
  return ip + 5;
}

CodePos cmd_follow_ego(Game& g, CodePos ip, ArgMask mask) {
  if (AnimObj* o = arg_obj(g, ip, mask)) {
    uint8_t dist = arg_value(g, ip, mask, 1);
    o->mot = mot_follow;
    // The distance is never less than one step, so that the object cannot keep stepping across the
    // ego without arriving: 2 asked with a step of 5 becomes 5.
    o->u27 = dist < o->step ? o->step : dist;
    o->u28 = arg_value(g, ip, mask, 2);
    g.state.flags[o->u28] = 0;
    // Marks a follow that has not moved yet: motion_follow turns -1 into 0 and skips its
    // didnt_move test that once, so a flag left from before starts no detour.
    o->u29 = -1;
    o->flags |= objf::update;
  }
  return ip + 3;
}

CodePos cmd_wander(Game& g, CodePos ip, ArgMask mask) {
  if (AnimObj* o = arg_obj(g, ip, mask)) {
    if (o->num == 0) g.core.player_control = 0;
    o->mot = mot_wander;
    o->flags |= objf::update;
  }
  return ip + 1;
}

// Changes the motion type alone; direction, the ego's direction variable and player control stay
// as they are, unlike in motion_switch.
CodePos cmd_normal_motion(Game& g, CodePos ip, ArgMask mask) {
  if (AnimObj* o = arg_obj(g, ip, mask)) o->mot = mot_normal;
  return ip + 1;
}

namespace {
// Normal motion; stopping also clears the direction. For the ego the direction variable
// is cleared and the player loses (stop) or gets (start) control.
CodePos motion_switch(Game& g, CodePos ip, ArgMask mask, bool start) {
  if (AnimObj* o = arg_obj(g, ip, mask)) {
    if (!start) o->dir = 0;
    o->mot = mot_normal;
    if (o->num == 0) {
      g.state.vars[kVarEgoDir] = 0;
      g.core.player_control = start ? 1 : 0;
    }
  }
  return ip + 1;
}
}  // namespace

CodePos cmd_stop_motion(Game& g, CodePos ip, ArgMask mask) { return motion_switch(g, ip, mask, false); }
CodePos cmd_start_motion(Game& g, CodePos ip, ArgMask mask) { return motion_switch(g, ip, mask, true); }

CodePos cmd_step_size(Game& g, CodePos ip, ArgMask mask) {
  if (AnimObj* o = arg_obj(g, ip, mask)) o->step = arg_value(g, ip, mask, 1);
  return ip + 2;
}

CodePos cmd_step_time(Game& g, CodePos ip, ArgMask mask) {
  // With stc equal to st, list_show takes the object as just stepped and compares its position at
  // the next show; objs_motion waits until stc is 1.
  if (AnimObj* o = arg_obj(g, ip, mask)) o->st = o->stc = arg_value(g, ip, mask, 1);
  return ip + 2;
}

CodePos cmd_set_dir(Game& g, CodePos ip, ArgMask mask) {
  if (AnimObj* o = arg_obj(g, ip, mask)) o->dir = arg_value(g, ip, mask, 1);
  return ip + 2;
}

CodePos cmd_get_dir(Game& g, CodePos ip, ArgMask mask) {
  // Argument 1 is the number of the variable to write, so it is read with code_arg, without the
  // mask.
  if (AnimObj* o = arg_obj(g, ip, mask)) g.state.vars[code_arg(g, ip, 1)] = o->dir;
  return ip + 2;
}

CodePos cmd_program_control(Game& g, CodePos ip, ArgMask) {
  g.core.player_control = 0;
  return ip;
}

CodePos cmd_player_control(Game& g, CodePos ip, ArgMask) {
  g.core.player_control = 1;
  // Ends a wander, follow or move of the ego, so that objs_motion no longer chooses its direction.
  if (AnimObj* ego = obj_get(g, 0)) ego->mot = mot_normal;
  return ip;
}
