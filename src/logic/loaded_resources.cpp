// The release of every resource the game's commands have loaded, all at once.
#include "core/game.h"
#include "view/view.h"

void resources_discard(Game& g) {
  logics_discard(g);
  views_free(g);
  sound_list_free(g);
  picture_list_free(g);
}
