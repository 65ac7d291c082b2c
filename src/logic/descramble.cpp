// Descrambling of message texts and the object file with the game's key.
#include "core/game.h"
#include "logic/logic.h"
#include "resource/scramble.h"

void data_descramble(const Game& g, uint8_t* start, uint8_t* end) {
  key_scramble(start, end, g.settings.key);
}
