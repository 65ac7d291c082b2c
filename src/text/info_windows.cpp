// version and show.mem: windows that tell the player about the interpreter itself.
#include "text/info_windows.h"

#include <string>

#include "core/game.h"
#include "view/view.h"

#ifndef TARNWICK_VERSION
// Must stay a quoted literal, because cmd_version joins it to its neighbours at compile time.
#define TARNWICK_VERSION "unknown"
#endif

namespace {
// Works for any entry with a sized `data` and an owning `next`; a null head gives 0. Only the data
// bytes count, not the entries themselves.
template <class Entry>
size_t list_bytes(const Entry* e) {
  size_t n = 0;
  for (; e; e = e->next.get()) n += e->data.size();
  return n;
}

// Logic records give their length in `size`, so list_bytes does not fit them.
size_t logic_bytes(const Game& g) {
  size_t n = 0;
  for (const LogicRecord* r = g.logic.head.get(); r; r = r->next.get()) n += size_t(r->size);
  return n;
}
}  // namespace

// Walks the lists afresh on each call; the sequencer's own copy of a playing sound is not counted.
std::string memory_report(const Game& g) {
  const size_t logics = logic_bytes(g), pictures = list_bytes(g.pic.list.get());
  const size_t views = list_bytes(g.view.view_list.get()), sounds = list_bytes(g.sound.list.get());
  return "Memory held by the game's resources:\n\nlogics: " + std::to_string(logics) +
         " bytes\npictures: " + std::to_string(pictures) + " bytes\nviews: " +
         std::to_string(views) + " bytes\nsounds: " + std::to_string(sounds) + " bytes\n\ntotal: " +
         std::to_string(logics + pictures + views + sounds) + " bytes";
}

CodePos cmd_version(Game& g, CodePos ip, ArgMask) {
  message_box(g, "Tarnwick " TARNWICK_VERSION
                 "\n\nAn interpreter for adventure games in the version 2 game-data format.");
  // No arguments to skip, so ip comes back unchanged.
  return ip;
}

CodePos cmd_show_mem(Game& g, CodePos ip, ArgMask) {
  message_box(g, memory_report(g));
  return ip;
}
