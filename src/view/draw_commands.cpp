// Drawing and erasing single objects, and the update commands that move them between lists.
#include "core/errors.h"
#include "screen/screen.h"
#include "view/cmd_args.h"
#include "view/view_commands.h"

void obj_draw(Game& g, uint8_t n) {
  AnimObj* o = obj_get(g, n);
  // Both checks count on game_error not returning, since o is dereferenced right after them.
  if (!o) game_error(g, ErrorCode::draw_past_table, n);
  if (!o->c) game_error(g, ErrorCode::draw_without_cel, n);
  if (o->flags & objf::drawn) return;
  o->flags |= objf::update;
  pos_fix(g, *o);
  CelHeader hd = cel_header(o->c);
  o->cc = {hd.w, hd.h};
  // list_show compares x and y with this pair to tell whether the object moved, so a newly drawn
  // one starts with them equal.
  o->xc = o->x;
  o->yc = o->y;
  // The order matters: the erase needs the old entries with their saved backgrounds, which
  // list_build throws away, and list_build takes only objects whose drawn flag is already set.
  list_erase(g, ListKind::upd);
  o->flags |= objf::drawn;
  list_build(g, ListKind::upd);
  list_draw(g, ListKind::upd);
  object_region_update(g, *o);
  o->flags &= uint16_t(~objf::skip_cel);
}

void obj_erase(Game& g, uint8_t n) {
  AnimObj* o = obj_get(g, n);
  if (!o) game_error(g, ErrorCode::erase_past_table, n);
  if (!(o->flags & objf::drawn)) return;
  // An object without the update flag sits in the noupd list, so that list has to be redone too.
  // It lies under the upd list: upd is erased first and drawn last, and so saves backgrounds that
  // include the noupd figures.
  bool still = !(o->flags & objf::update);
  list_erase(g, ListKind::upd);
  if (still) list_erase(g, ListKind::noupd);
  o->flags &= uint16_t(~objf::drawn);
  if (still) {
    list_build(g, ListKind::noupd);
    list_draw(g, ListKind::noupd);
  }
  list_build(g, ListKind::upd);
  list_draw(g, ListKind::upd);
  object_region_update(g, *o);
}

CodePos cmd_draw(Game& g, CodePos ip, ArgMask mask) { return value_command<obj_draw>(g, ip, mask); }
CodePos cmd_erase(Game& g, CodePos ip, ArgMask mask) { return value_command<obj_erase>(g, ip, mask); }

CodePos cmd_stop_update(Game& g, CodePos ip, ArgMask mask) {
  AnimObj* o = arg_obj(g, ip, mask);
  if (o && (o->flags & objf::update)) {
    // The update flag decides which list takes the object, so both lists are erased before it
    // changes and built again after.
    objs_erase(g);
    o->flags &= uint16_t(~objf::update);
    objs_draw(g);
  }
  return ip + 1;
}

CodePos cmd_start_update(Game& g, CodePos ip, ArgMask mask) {
  AnimObj* o = arg_obj(g, ip, mask);
  if (o && !(o->flags & objf::update)) {
    objs_erase(g);
    o->flags |= objf::update;
    objs_draw(g);
  }
  return ip + 1;
}

// The object argument is skipped unread: both lists are redrawn and shown whatever it names.
CodePos cmd_force_update(Game& g, CodePos ip, ArgMask) {
  objs_erase(g);
  objs_draw(g);
  objs_show(g);
  return ip + 1;
}
