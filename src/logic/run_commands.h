// The commands that reach the top of the run: the table dispatches to them, src/run/
// carries them out (a room change, a restart).
#pragma once
#include "logic/command.h"

CommandFn cmd_new_room;  // cmd.new.room and cmd.new.room.v
CommandFn cmd_restart_game;
