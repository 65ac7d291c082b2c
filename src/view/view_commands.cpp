// The view commands: load and discard views, select view, loop and cel, query, animate.
#include "view/cmd_args.h"
#include "view/view_commands.h"

CodePos cmd_load_view(Game& g, CodePos ip) {
  view_load(g, code_arg(g, ip, 0));
  return ip + 1;
}

CodePos cmd_load_view_v(Game& g, CodePos ip) {
  view_load(g, arg_var(g, ip, 0));
  return ip + 1;
}

CodePos cmd_discard_view(Game& g, CodePos ip) {
  view_discard(g, code_arg(g, ip, 0));
  return ip + 1;
}

CodePos cmd_discard_view_v(Game& g, CodePos ip) {
  view_discard(g, arg_var(g, ip, 0));
  return ip + 1;
}

CodePos cmd_set_view(Game& g, CodePos ip) {
  if (AnimObj* o = arg_obj(g, ip)) obj_set_view(g, *o, code_arg(g, ip, 1));
  return ip + 2;
}

CodePos cmd_set_view_v(Game& g, CodePos ip) {
  if (AnimObj* o = arg_obj(g, ip)) obj_set_view(g, *o, arg_var(g, ip, 1));
  return ip + 2;
}

CodePos cmd_set_loop(Game& g, CodePos ip) {
  if (AnimObj* o = arg_obj(g, ip)) obj_set_loop(g, *o, code_arg(g, ip, 1));
  return ip + 2;
}

CodePos cmd_set_loop_v(Game& g, CodePos ip) {
  if (AnimObj* o = arg_obj(g, ip)) obj_set_loop(g, *o, arg_var(g, ip, 1));
  return ip + 2;
}

// The commands (not the internal callers) also cancel a pending skipped advance.
CodePos cmd_set_cel(Game& g, CodePos ip) {
  if (AnimObj* o = arg_obj(g, ip)) {
    obj_set_cel(g, *o, code_arg(g, ip, 1));
    o->flags &= uint16_t(~objf::skip_cel);
  }
  return ip + 2;
}

CodePos cmd_set_cel_v(Game& g, CodePos ip) {
  if (AnimObj* o = arg_obj(g, ip)) {
    obj_set_cel(g, *o, arg_var(g, ip, 1));
    o->flags &= uint16_t(~objf::skip_cel);
  }
  return ip + 2;
}

namespace {
// The queries: variable (argument 1) := a value of the object (argument 0).
template <uint8_t (*Value)(const AnimObj&)>
CodePos query(Game& g, CodePos ip) {
  if (AnimObj* o = arg_obj(g, ip)) g.state.vars[code_arg(g, ip, 1)] = Value(*o);
  return ip + 2;
}
uint8_t cur_cel(const AnimObj& o) { return o.c_cur; }
uint8_t cur_loop(const AnimObj& o) { return o.l_cur; }
uint8_t cur_view(const AnimObj& o) { return o.v_cur; }
uint8_t loops(const AnimObj& o) { return o.l_total; }
}  // namespace

CodePos cmd_current_cel(Game& g, CodePos ip) { return query<cur_cel>(g, ip); }
CodePos cmd_current_loop(Game& g, CodePos ip) { return query<cur_loop>(g, ip); }
CodePos cmd_current_view(Game& g, CodePos ip) { return query<cur_view>(g, ip); }
CodePos cmd_num_of_loops(Game& g, CodePos ip) { return query<loops>(g, ip); }

// Read from the loop's own data, not from c_total; an object without a loop (no view)
// leaves the variable as it is.
CodePos cmd_last_cel(Game& g, CodePos ip) {
  AnimObj* o = arg_obj(g, ip);
  if (o && o->l) g.state.vars[code_arg(g, ip, 1)] = uint8_t(loop_cel_count(o->l) - 1);
  return ip + 2;
}

CodePos cmd_animate_object(Game& g, CodePos ip) {
  obj_animate(g, code_arg(g, ip, 0));
  return ip + 1;
}

CodePos cmd_unanimate_all(Game& g, CodePos ip) {
  objs_erase(g);
  for (AnimObj& o : g.view.objs) o.flags &= uint16_t(~(objf::animated | objf::drawn));
  return ip;
}
