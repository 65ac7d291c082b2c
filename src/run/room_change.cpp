// The room change: the old room's state put away, the new room's logic loaded.
#include "run/room_change.h"

#include "core/game.h"
#include "logic/run_commands.h"
#include "view/view.h"

namespace {
// The objects keep their numbers, positions and sizes but lose their drawing state and
// their view; they are not erased from the picture.
void objs_room_reset(Game& g) {
  for (AnimObj& o : g.view.objs) {
    o.flags = uint16_t((o.flags & ~(objf::drawn | objf::animated)) | objf::update);
    obj_view_detach(o);
    o.st = o.stc = o.step = o.ct = o.ctcopy = 1;
  }
}

// The ego enters at the side opposite the edge (variable 2) through which it left.
void ego_enter(Game& g) {
  AnimObj* ego = obj_get(g, 0);
  if (!ego) return;
  switch (g.state.vars[kVarEgoEdge]) {
    case kEdgeTop: ego->y = kPicLastRow; break;
    case kEdgeRight: ego->x = 0; break;
    case kEdgeBottom: ego->y = 37; break;
    case kEdgeLeft: ego->x = int16_t(kPicWidth - ego->xs); break;
    default: break;
  }
}
}  // namespace

void room_change(Game& g, uint8_t n) {
  sound_stop(g);
  events_clear(g);
  script_reset(g);
  g.logic.script.recording = true;
  objs_room_reset(g);
  resources_discard(g);
  g.core.player_control = 1;
  g.view.block_on = 0;
  g.view.horizon = 36;
  g.state.vars[kVarPrevRoom] = g.state.vars[kVarRoom];
  g.state.vars[kVarRoom] = n;
  g.state.vars[kVarObjectEdge] = 0;
  g.state.vars[kVarEdgeObject] = 0;
  g.state.vars[kVarEgoView] = g.view.objs.empty() ? 0 : g.view.objs[0].v_cur;
  volumes_close(g);
  logic_load(g, n);
  script_record(g, ScriptEvent::load_logic, n);
  ego_enter(g);
  g.state.vars[kVarEgoEdge] = 0;
  g.state.flags[kFlagNewRoom] = 1;
  controllers_clear(g);
  status_line_draw(g);
  input_line_redraw(g);
}

// The room is a number, or a variable in cmd.new.room.v (the row's mask).
CodePos cmd_new_room(Game& g, CodePos ip, ArgMask mask) {
  room_change(g, arg_value(g, ip, mask, 0));
  return kStop;
}
