// A logic's code cut into its parts in one pass from the start. code_steps() follows the
// bytecode's grammar as it stands, damage and all, for the disassembler; logic_decode()
// reads the same steps as the instructions the logic language can write, for the
// decompiler.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

// One byte or test of a condition, in the order of the code.
struct ConditionPart {
  enum class Kind { not_, or_, test } kind = Kind::test;
  uint8_t code = 0;           // test: its code, also one past the test table (no arguments)
  std::vector<uint8_t> args;  // test: said's count byte and words; fewer when cut off
};

struct CodeStep {
  // stray: one byte that starts nothing (a code past the command table, or FC or FD
  // outside a condition).
  enum class Kind { end, command, jump, if_, stray } kind = Kind::stray;
  long pos = 0, size = 0;      // the bytes [pos, pos + size) of the code
  bool cut = false;            // the end of the code came first: the step runs to it
  uint8_t code = 0;            // command and stray
  std::vector<uint8_t> args;   // command: fewer when cut off
  long target = 0;             // jump: where it goes (may lie outside the code)
  std::vector<ConditionPart> parts;  // if: up to the closing FF, or up to the cut
  bool closed = false;         // if: the closing FF was read
  long block_end = 0;          // if: the end of its block (may lie outside the code)
};

// Every byte of `code` in exactly one step, in order. A condition goes on past a test code
// beyond the table as if that code stood alone; nothing outside `code` is read.
std::vector<CodeStep> code_steps(std::span<const uint8_t> code);

struct DecodedTest {
  uint8_t code = 0;
  std::vector<uint8_t> args;  // said: the count byte and the 16-bit words
  bool negated = false;
};

// One test, or an or-group of two or more.
using DecodedItem = std::vector<DecodedTest>;

struct Instruction {
  enum class Kind { command, end, jump, if_, raw } kind = Kind::raw;
  long pos = 0, size = 0;         // the bytes [pos, pos + size) of the code
  uint8_t code = 0;               // command
  std::vector<uint8_t> args;      // command
  long target = 0;                // jump: where it goes (may lie outside the code)
  std::vector<DecodedItem> cond;  // if
  long block_end = 0;             // if: the end of its block (may lie outside the code)
};

// Every byte of `code` in exactly one instruction, in order. Bad codes, FC and FD outside a
// condition and anything cut off by the end are raw; so is an if-header whose condition
// has no written form (empty, a double negation, an or-group of fewer than two tests, a
// negated group), its block then following as plain instructions; a bad test code ends a
// raw if-header, and decoding goes on after it.
std::vector<Instruction> logic_decode(const std::vector<uint8_t>& code);
