// The animated objects and the loaded views as JSON, for the game state that headless runs
// write.
#include "view/objects_json.h"

#include "core/game.h"

nlohmann::json objects_json(const Game& g) {
  nlohmann::json out = nlohmann::json::array();
  for (const AnimObj& o : g.view.objs) {
    out.push_back({{"num", o.num},
                   {"x", o.x},
                   {"y", o.y},
                   {"view", o.v_cur},
                   {"loop", o.l_cur},
                   {"cel", o.c_cur},
                   {"priority", o.pri},
                   {"step", o.step},
                   {"dir", o.dir},
                   {"motion", o.mot},
                   {"cycle", o.cyc},
                   {"flags", o.flags}});
  }
  return out;
}

nlohmann::json loaded_view_numbers(const Game& g) {
  nlohmann::json out = nlohmann::json::array();
  for (const ViewEntry* e = g.view.view_list.get(); e; e = e->next.get()) out.push_back(e->number);
  return out;
}
