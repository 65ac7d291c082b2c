// The cycling commands: cycle types, cycle time, starting and stopping, fixed loops.
#include "view/cmd_args.h"
#include "view/view_commands.h"

namespace {
// Choosing a type also starts the cycling, so no separate start command is needed. For an object
// number past the table nothing changes, but ip still moves over the argument byte.
CodePos cycle_set(Game& g, CodePos ip, ArgMask mask, uint8_t cyc) {
  if (AnimObj* o = arg_obj(g, ip, mask)) {
    o->cyc = cyc;
    o->flags |= objf::cycling;
  }
  return ip + 1;
}

// End of loop and reverse loop: run to the end, then set the flag (argument 1).
CodePos loop_run(Game& g, CodePos ip, ArgMask mask, uint8_t cyc) {
  if (AnimObj* o = arg_obj(g, ip, mask)) {
    o->cyc = cyc;
    o->flags |= objf::cycling | objf::update | objf::skip_cel;
    // The motion code uses this same byte for a wander count, a follow distance or a move's target
    // x, so the last command to write u27 decides what it holds.
    o->u27 = arg_value(g, ip, mask, 1);
    // Cleared at the start, so that a value left from before is not taken for the end of this run.
    g.state.flags[o->u27] = 0;
  }
  return ip + 2;
}
}  // namespace

CodePos cmd_normal_cycle(Game& g, CodePos ip, ArgMask mask) { return cycle_set(g, ip, mask, cyc_normal); }
CodePos cmd_reverse_cycle(Game& g, CodePos ip, ArgMask mask) { return cycle_set(g, ip, mask, cyc_reverse); }
CodePos cmd_end_of_loop(Game& g, CodePos ip, ArgMask mask) { return loop_run(g, ip, mask, cyc_end_loop); }
CodePos cmd_reverse_loop(Game& g, CodePos ip, ArgMask mask) { return loop_run(g, ip, mask, cyc_rev_loop); }

CodePos cmd_cycle_time(Game& g, CodePos ip, ArgMask mask) {
  if (AnimObj* o = arg_obj(g, ip, mask)) o->ct = o->ctcopy = arg_value(g, ip, mask, 1);
  return ip + 2;
}

// Stopping and starting touch the flag bit alone: cyc stays, so a restarted object goes on with
// the type it had.
CodePos cmd_stop_cycling(Game& g, CodePos ip, ArgMask mask) { return obj_flags<0, objf::cycling>(g, ip, mask); }
CodePos cmd_start_cycling(Game& g, CodePos ip, ArgMask mask) { return obj_flags<objf::cycling, 0>(g, ip, mask); }
CodePos cmd_fix_loop(Game& g, CodePos ip, ArgMask mask) { return obj_flags<objf::fix_loop, 0>(g, ip, mask); }
CodePos cmd_release_loop(Game& g, CodePos ip, ArgMask mask) { return obj_flags<0, objf::fix_loop>(g, ip, mask); }
