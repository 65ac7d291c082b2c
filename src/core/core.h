// Start-up, the main cycle, the clock and the error trap: the interpreter core.
#pragma once
#include <cstdint>
#include <string>
#include "logic/command.h"

struct Game;

// Prints the banner and the start-up texts, starts the platform; then main_cycle.
// Returns the process exit status (every planned end arrives here as ProgramExit).
int program_run(Game& g);
void game_init(Game& g);
void state_reset(Game& g);
void resources_discard(Game& g);
[[noreturn]] void main_cycle(Game& g);
void cycle_mark(Game& g);
void cycle_wait(Game& g);
uint32_t tick_count(Game& g);
// Stops the clock without its texts if it still runs (used on fatal paths).
void game_shutdown(Game& g);

void clock_start(Game& g);
void clock_stop(Game& g);
bool clock_pass(void* game);  // one pass of the clock thread; false once told to stop


CodePos cmd_pause(Game& g, CodePos ip);
CodePos cmd_quit(Game& g, CodePos ip);

// restart.cpp: everything as at game start but what outlives a restart; flag 6 set.
void game_restart(Game& g);
CommandFn cmd_restart_game;
// info_windows.cpp: the bytes the loaded logics, pictures, views and sounds hold, as shown.
std::string memory_report(const Game& g);
CommandFn cmd_version, cmd_show_mem;
// game_log.cpp: the line cmd.log appends for message n: room, entered line, message.
std::string log_line(Game& g, uint8_t message);
CommandFn cmd_log;
