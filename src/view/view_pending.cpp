// Placeholder bodies until the views subsystem lands; they do nothing.
#include "view/view.h"

void views_free(Game&) {}
void objs_init(Game&, int) {}
void objs_erase(Game&) {}
void objs_draw(Game&) {}
void objs_show(Game&) {}
void objs_motion(Game&) {}
void objs_update(Game&) {}
uint8_t ego_dir(const Game&) { return 0; }
void ego_dir_set(Game&, uint8_t) {}
nlohmann::json objects_json(const Game&) { return nlohmann::json::array(); }
nlohmann::json loaded_view_numbers(const Game&) { return nlohmann::json::array(); }
