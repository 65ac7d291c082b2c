// The command handler form and the command and test tables the executor dispatches through.
#pragma once
#include <cstdint>

struct Game;

// A position in the running logic's resource buffer; kStop means the logic stops.
using CodePos = int32_t;
inline constexpr CodePos kStop = -1;

// Takes the position of the first argument byte, returns the position after the last.
using CommandHandler = CodePos (*)(Game& g, CodePos ip);
// Reads its arguments at the executor's ip, advances it, returns 1 (true) or 0.
using TestHandler = int (*)(Game& g);

struct CommandRow {
  const char* name;
  CommandHandler handler;  // nullptr: not wired yet, its arguments are skipped
  uint8_t args;
  uint8_t mask;  // bit 7: first argument is a variable number, bit 6 the second, ...
};

struct TestRow {
  const char* name;
  TestHandler handler;
  uint8_t args;
  uint8_t mask;
};

inline constexpr int kCommandCount = 174;
inline constexpr int kTestCount = 19;
extern const CommandRow command_table[kCommandCount];
extern const TestRow test_table[kTestCount];

// The shared no-op handler of the rows without an implementation.
CodePos cmd_noop(Game& g, CodePos ip);
// The shared always-false test handler; the executor skips its row's arguments.
int test_false(Game& g);

// Argument byte k at ip in the current logic's buffer; 0 when it lies past the end.
uint8_t code_arg(const Game& g, CodePos ip, int k);
// The value of argument k as the running row's mask says: the byte itself, or the
// variable it names. A command and its .v form share one handler through it. Read the
// arguments before running another logic, which runs rows of its own.
uint8_t arg_value(const Game& g, CodePos ip, int k);
