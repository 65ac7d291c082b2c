// The room change: the old room's state put away, the new room's logic loaded.
#pragma once
#include <cstdint>

struct Game;

// Changes to room n; the caller returns kStop so that logic 0 runs again at once.
void room_change(Game& g, uint8_t n);
