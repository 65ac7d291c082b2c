// Placeholder bodies until the views subsystem lands; they do nothing.
#include "view/view.h"

void views_free(Game&) {}
void objs_init(Game&, int) {}
void objs_erase(Game&) {}
void objs_draw(Game&) {}
void objs_show(Game&) {}
void objs_motion(Game&) {}
void objs_update(Game&) {}
