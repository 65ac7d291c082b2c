// Descrambling of message texts and the object file: XOR with the repeating key.
#include "core/game.h"
#include "logic/logic.h"

void data_descramble(const Game& g, uint8_t* start, uint8_t* end) {
  const std::string& key = g.settings.key;
  if (key.empty() || !start || end <= start) return;  // no key: the data is stored plain
  size_t k = 0;  // every call starts again at key byte 0
  for (uint8_t* p = start; p < end; ++p) {
    *p ^= uint8_t(key[k]);
    if (++k == key.size()) k = 0;
  }
}
