// The two ways out of deep code: the error trap's unwind and the program's exit.
#pragma once
#include <cstdint>

struct Game;

// The codes of faults in game data, reported to the scripts in variables 17 and 18.
enum class ErrorCode : uint8_t {
  sound_not_loaded = 0,        // value: sound number
  discard_view_not_loaded = 1, // view number
  set_view_not_loaded = 3,     // view number
  loop_past_view = 5,          // object number
  loop_without_view = 6,       // object number
  cel_past_loop = 8,           // object number
  cel_without_view = 10,       // object number
  script_log_full = 11,        // largest number of entries the log has held
  erase_past_table = 12,       // object number
  animate_past_table = 13,     // object number
  message_missing = 14,        // message number
  test_code_bad = 15,          // the test code
  command_code_bad = 16,       // the command code
  draw_pic_not_loaded = 18,    // picture number
  draw_past_table = 19,        // object number
  draw_without_cel = 20,       // object number
  discard_pic_not_loaded = 21, // picture number
  item_past_table = 23,        // item number minus the number of items
};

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

// The error trap and the exits (src/run/error_trap.cpp): they stop the sound, the clock and
// the input of the run above every subsystem, which raises its faults through them.
[[noreturn]] void game_error(Game& g, ErrorCode code, uint16_t value);
[[noreturn]] void program_exit(Game& g);
// Prints nothing itself: callers print their fatal message first.
[[noreturn]] void fatal_exit(Game& g, int status);
void beep(Game& g);
