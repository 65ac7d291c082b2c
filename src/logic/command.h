// The command handler form and the command and test tables the executor dispatches through.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

struct Game;

// A position in the running logic's resource buffer; kStop means the logic stops.
using CodePos = int32_t;
inline constexpr CodePos kStop = -1;

// Which arguments of a row name a variable whose value is meant: bit 7 the first, bit 6
// the second, and so on. The dispatcher gives each handler its row's mask, with which it
// reads its arguments (arg_value); a command and its .v form are one handler.
enum class ArgMask : uint8_t {};

// Takes the position of the first argument byte and the row's mask, returns the position
// after the last argument. Handlers are declared with it: `CommandFn cmd_draw, cmd_erase;`.
using CommandFn = CodePos(Game& g, CodePos ip, ArgMask mask);
using CommandHandler = CommandFn*;
// A test's outcome and the position after its last argument byte.
struct TestResult {
  bool holds;
  CodePos next;
};
// Takes the position of the first argument byte and the row's mask, as a command does;
// whether the test holds, and the position after the last. Declared like commands:
// `TestFn test_has;`.
using TestFn = TestResult(Game& g, CodePos ip, ArgMask mask);
using TestHandler = TestFn*;

// A row without an implementation: it does nothing, its arguments are skipped. The tools
// show the mark after its name.
inline constexpr bool kIncomplete = true;
inline constexpr std::string_view kIncompleteMark = " (incomplete)";

// What each argument of a row stands for, for the tools that write and read logic source
// (the executor never reads it): one letter an argument, 'f' flag, 'o' object,
// 'i' inventory item, 's' string, 'm' message, 'c' controller, 'n' a plain number, which
// is also every argument past the letters given. Where the row's mask makes an argument a
// variable, the mask says so instead. Four bits an argument, byte-aligned, so that the
// column fits in the row's padding and a row stays three words long.
class ArgRoles {
 public:
  static constexpr int kMax = 8;
  constexpr ArgRoles() = default;
  // From a literal such as "onnnf"; another letter, or more than kMax, does not compile.
  template <size_t N>
  consteval ArgRoles(const char (&letters)[N]) {  // implicit: rows write the bare literal
    static_assert(N - 1 <= kMax, "more roles than a row has arguments");
    for (size_t k = 0; k + 1 < N; ++k) nibbles_[k / 2] |= uint8_t(index(letters[k]) << (4 * (k % 2)));
  }
  // The letter of argument k; 'n' past the letters given.
  constexpr char at(int k) const {
    if (k < 0 || k >= kMax) return kLetters[0];
    return kLetters[(nibbles_[k / 2] >> (4 * (k % 2))) & 0xF];
  }

 private:
  static constexpr std::string_view kLetters = "nfoismc";
  static consteval uint8_t index(char letter) {
    const size_t i = kLetters.find(letter);
    if (i == std::string_view::npos) throw "an argument role letter that does not exist";
    return uint8_t(i);
  }
  uint8_t nibbles_[kMax / 2] = {};
};

// The mask is the one the handler reads its arguments by (arg_value): a command and its
// .v form are two rows of one handler with different masks.
struct CommandRow {
  const char* name;
  CommandHandler handler;
  uint8_t args;
  uint8_t mask;  // bit 7: first argument is a variable number, bit 6 the second, ...
  ArgRoles roles = {};
  bool incomplete = false;  // has the no-op handler
};

struct TestRow {
  const char* name;
  TestHandler handler;
  uint8_t args;
  uint8_t mask;
  ArgRoles roles = {};
};

inline constexpr int kCommandCount = 174;
inline constexpr int kTestCount = 19;
extern const CommandRow command_table[kCommandCount];
extern const TestRow test_table[kTestCount];

// The shared no-op handler of the rows without an implementation.
CodePos cmd_noop(Game& g, CodePos ip, ArgMask mask);
// return.false: never holds, and has no arguments.
TestFn test_false;

// Runs command row `code` with its arguments at ip, as the executor does: its handler
// gets the row's mask, and an incomplete row only has its arguments passed over. The
// position after the arguments, or kStop. A code past the table raises error 16.
CodePos command_run(Game& g, uint8_t code, CodePos ip);
// Evaluates test row `code` with its arguments at ip, its handler given the row's mask:
// whether it holds, and the position after its arguments. A code past the test table
// raises error 15.
TestResult test_run(Game& g, uint8_t code, CodePos ip);

// Argument byte k at ip in the current logic's buffer; 0 when it lies past the end.
uint8_t code_arg(const Game& g, CodePos ip, int k);
// The value of argument k as the row's mask says: the byte itself, or the variable it
// names. Read the arguments before running another logic, which may end the record they
// lie in. An argument that names a variable to write is read with code_arg.
uint8_t arg_value(const Game& g, CodePos ip, ArgMask mask, int k);

// The handler of a command whose one argument's value (by the row's mask) goes to F.
template <void (*F)(Game&, uint8_t)>
CodePos value_command(Game& g, CodePos ip, ArgMask mask) {
  F(g, arg_value(g, ip, mask, 0));
  return ip + 1;
}
