// The position tests' view of an animated object: its place and its current cel's width.
#include "core/game.h"
#include "logic/object_access.h"

bool object_box(const Game& g, uint8_t obj, int16_t& x, int16_t& y, int16_t& width) {
  if (obj >= g.view.objs.size()) return false;
  const AnimObj& o = g.view.objs[obj];
  x = o.x;
  y = o.y;
  width = o.xs;
  return true;
}
