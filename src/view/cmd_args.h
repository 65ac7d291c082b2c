// Argument helpers shared by the view commands' handlers.
#pragma once
#include "core/game.h"
#include "logic/command.h"
#include "view/view.h"

// The object named by argument k; nullptr past the table. Commands that do not check the
// object number themselves do nothing for such a number.
inline AnimObj* arg_obj(Game& g, CodePos ip, ArgMask mask, int k = 0) {
  return obj_get(g, arg_value(g, ip, mask, k));
}

// Commands of one object argument that set and clear flag bits.
template <uint16_t Set, uint16_t Clear>
CodePos obj_flags(Game& g, CodePos ip, ArgMask mask) {
  if (AnimObj* o = arg_obj(g, ip, mask)) o->flags = uint16_t((o->flags | Set) & ~Clear);
  return ip + 1;
}
