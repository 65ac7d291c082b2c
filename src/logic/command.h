// The command handler form and the command and test tables the executor dispatches through.
#pragma once
#include <cstdint>
#include <string_view>

struct Game;

// A position in the running logic's resource buffer; kStop means the logic stops.
using CodePos = int32_t;
inline constexpr CodePos kStop = -1;

// Takes the position of the first argument byte, returns the position after the last.
// Handlers are declared with it: `CommandFn cmd_draw, cmd_erase;`.
using CommandFn = CodePos(Game& g, CodePos ip);
using CommandHandler = CommandFn*;
// A test's outcome and the position after its last argument byte.
struct TestResult {
  bool holds;
  CodePos next;
};
// Takes the position of the first argument byte, as a command does; whether the test
// holds, and the position after the last. Declared like commands: `TestFn test_has;`.
using TestFn = TestResult(Game& g, CodePos ip);
using TestHandler = TestFn*;

// A row without an implementation: it does nothing, its arguments are skipped. The tools
// show the mark after its name.
inline constexpr bool kIncomplete = true;
inline constexpr std::string_view kIncompleteMark = " (incomplete)";

// The mask says how the handler reads each argument (arg_value): a command and its .v
// form are two rows of one handler with different masks.
struct CommandRow {
  const char* name;
  CommandHandler handler;
  uint8_t args;
  uint8_t mask;  // bit 7: first argument is a variable number, bit 6 the second, ...
  bool incomplete = false;  // has the no-op handler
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
// return.false: never holds, and has no arguments.
TestFn test_false;

// Runs command row `code` with its arguments at ip, as the executor does: its mask is
// the one arg_value reads by, and an incomplete row only has its arguments passed over. The position after the arguments, or kStop. A code past
// the table raises error 16.
CodePos command_run(Game& g, uint8_t code, CodePos ip);
// Evaluates test `code` with its arguments at the executor's ip and advances it past
// them; 1 (true) or 0. A code past the test table raises error 15.
int test_run(Game& g, uint8_t code);

// Argument byte k at ip in the current logic's buffer; 0 when it lies past the end.
uint8_t code_arg(const Game& g, CodePos ip, int k);
// The value of argument k as the running row's mask says: the byte itself, or the
// variable it names. Read the arguments before running another logic, which runs rows
// of its own. An argument that names a variable to write is read with code_arg.
uint8_t arg_value(const Game& g, CodePos ip, int k);

// The handler of a command whose one argument's value (by the row's mask) goes to F.
template <void (*F)(Game&, uint8_t)>
CodePos value_command(Game& g, CodePos ip) {
  F(g, arg_value(g, ip, 0));
  return ip + 1;
}
