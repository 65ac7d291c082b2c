// obj.status.v: a window with what the object table holds for one object.
#include "core/game.h"
#include "text/text.h"
#include "view/view.h"
#include "view/view_commands.h"

// The object's number comes from the variable; a number past the table shows nothing.
CodePos cmd_obj_status(Game& g, CodePos ip, ArgMask mask) {
  const uint8_t n = arg_value(g, ip, mask, 0);
  const AnimObj* o = obj_get(g, n);
  if (!o) return ip + 1;
  const std::string text = text_format(
      "Object %d:\nx: %d  y: %d\nsize: %d x %d  priority: %d\nstep size: %d  step time: %d\n"
      "cycle time: %d  direction: %d\nmotion: %d  cycle: %d",
      {uint16_t(n), uint16_t(o->x), uint16_t(o->y), uint16_t(o->xs), uint16_t(o->ys),
       uint16_t(o->pri), uint16_t(o->step), uint16_t(o->st), uint16_t(o->ct),
       uint16_t(o->dir), uint16_t(o->mot), uint16_t(o->cyc)});
  message_box(g, text);
  return ip + 1;
}
