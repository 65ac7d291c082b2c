// The view commands: load and discard views, select view, loop and cel, query, animate.
#include "view/cmd_args.h"
#include "view/view_commands.h"

// The view number is a variable in the .v forms, as is the value each set command
// gives (argument 1): the row's mask says which.
CodePos cmd_load_view(Game& g, CodePos ip, ArgMask mask) { return value_command<view_load>(g, ip, mask); }
CodePos cmd_discard_view(Game& g, CodePos ip, ArgMask mask) { return value_command<view_discard>(g, ip, mask); }

namespace {
// An object's view, loop or cel (argument 0) := argument 1.
template <void (*Set)(Game&, AnimObj&, uint8_t)>
CodePos obj_select(Game& g, CodePos ip, ArgMask mask) {
  if (AnimObj* o = arg_obj(g, ip, mask)) Set(g, *o, arg_value(g, ip, mask, 1));
  return ip + 2;
}

// The command (not the internal callers) also cancels a pending skipped advance.
void cel_select(Game& g, AnimObj& o, uint8_t cel) {
  obj_set_cel(g, o, cel);
  o.flags &= uint16_t(~objf::skip_cel);
}
}  // namespace

CodePos cmd_set_view(Game& g, CodePos ip, ArgMask mask) { return obj_select<obj_set_view>(g, ip, mask); }
CodePos cmd_set_loop(Game& g, CodePos ip, ArgMask mask) { return obj_select<obj_set_loop>(g, ip, mask); }
CodePos cmd_set_cel(Game& g, CodePos ip, ArgMask mask) { return obj_select<cel_select>(g, ip, mask); }

namespace {
// The queries: variable (argument 1) := a value of the object (argument 0).
template <uint8_t (*Value)(const AnimObj&)>
CodePos query(Game& g, CodePos ip, ArgMask mask) {
  if (AnimObj* o = arg_obj(g, ip, mask)) g.state.vars[code_arg(g, ip, 1)] = Value(*o);
  return ip + 2;
}
uint8_t cur_cel(const AnimObj& o) { return o.c_cur; }
uint8_t cur_loop(const AnimObj& o) { return o.l_cur; }
uint8_t cur_view(const AnimObj& o) { return o.v_cur; }
uint8_t loops(const AnimObj& o) { return o.l_total; }
}  // namespace

CodePos cmd_current_cel(Game& g, CodePos ip, ArgMask mask) { return query<cur_cel>(g, ip, mask); }
CodePos cmd_current_loop(Game& g, CodePos ip, ArgMask mask) { return query<cur_loop>(g, ip, mask); }
CodePos cmd_current_view(Game& g, CodePos ip, ArgMask mask) { return query<cur_view>(g, ip, mask); }
CodePos cmd_num_of_loops(Game& g, CodePos ip, ArgMask mask) { return query<loops>(g, ip, mask); }

// Read from the loop's own data, not from c_total; an object without a loop (no view)
// leaves the variable as it is.
CodePos cmd_last_cel(Game& g, CodePos ip, ArgMask mask) {
  AnimObj* o = arg_obj(g, ip, mask);
  if (o && o->l) g.state.vars[code_arg(g, ip, 1)] = uint8_t(loop_cel_count(o->l) - 1);
  return ip + 2;
}

CodePos cmd_animate_object(Game& g, CodePos ip, ArgMask mask) { return value_command<obj_animate>(g, ip, mask); }

CodePos cmd_unanimate_all(Game& g, CodePos ip, ArgMask) {
  objs_erase(g);
  for (AnimObj& o : g.view.objs) o.flags &= uint16_t(~(objf::animated | objf::drawn));
  return ip;
}
