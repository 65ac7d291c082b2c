// version and show.mem: windows that tell the player about the interpreter itself.
#pragma once
#include <string>
#include "logic/command.h"

// The bytes the loaded logics, pictures, views and sounds hold, as shown.
std::string memory_report(const Game& g);
CommandFn cmd_version, cmd_show_mem;
