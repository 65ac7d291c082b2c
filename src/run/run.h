// The top of the run: start-up, the main cycle, the reset of the game state and restart.
#pragma once
#include <cstdint>

struct Game;

// Prints the banner and the start-up texts, starts the platform; then main_cycle.
// Returns the process exit status (every planned end arrives here as ProgramExit).
int program_run(Game& g);
void game_init(Game& g);
void state_reset(Game& g);
[[noreturn]] void main_cycle(Game& g);
void cycle_mark(Game& g);
void cycle_wait(Game& g);
// One cycle's input: the poll's start, the menu if a logic asked for it, then the events.
void cycle_input(Game& g);

// error_trap.cpp: lets go of the sound device and halts the clock, both without their texts
// (the fatal paths, and the end of a run that tests and fuzzing drive themselves).
void game_shutdown(Game& g);

// restart.cpp: everything as at game start but what outlives a restart; flag 6 set.
void game_restart(Game& g);
