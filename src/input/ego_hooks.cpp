// The ego's direction and motion type as the input poll reads and sets them.
#include "core/game.h"
#include "input/events.h"

uint8_t ego_direction(Game& g) { return g.view.objs.empty() ? 0 : g.view.objs[0].dir; }

// A direction key under player control puts the ego back to normal motion.
void ego_set_normal_motion(Game& g) {
  if (!g.view.objs.empty()) g.view.objs[0].mot = mot_normal;
}
