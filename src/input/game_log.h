// log: a line about the moment of play appended to log.txt in the save folder.
#pragma once
#include <cstdint>
#include <string>
#include "logic/command.h"

// The line cmd.log appends for message n: room, entered line, message.
std::string log_line(Game& g, uint8_t message);
CommandFn cmd_log;
