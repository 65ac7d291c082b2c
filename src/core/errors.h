// The two ways out of deep code: the error trap's unwind and the program's exit.
#pragma once
#include <cstdint>

struct Game;

// Thrown by game_error after it has done its work; caught at the cycle's recovery point.
struct GameErrorUnwind {
  uint8_t code;
  uint16_t value;
};

// Thrown by program_exit and by every fatal exit; main ends the process with `status`
// (a status of -1 reaches the shell as 255).
struct ProgramExit {
  int status;
};

[[noreturn]] void game_error(Game& g, uint8_t code, uint16_t value);
[[noreturn]] void program_exit(Game& g);
// Prints nothing itself: callers print their fatal message first.
[[noreturn]] void fatal_exit(Game& g, int status);
void beep(Game& g);
