// The room change: the old room's state put away, the new room's logic loaded.
#pragma once
#include <cstdint>
#include "logic/command.h"

struct Game;

// Changes to room n; the caller returns kStop so that logic 0 runs again at once.
void room_change(Game& g, uint8_t n);

// cmd.new.room and cmd.new.room.v.
CommandFn cmd_new_room;
