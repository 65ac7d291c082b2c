// A logic's code cut into instructions in one pass from the start: commands, ends, jumps,
// if-headers whose conditions the logic language can write, and raw bytes for the rest.
#pragma once
#include <cstdint>
#include <vector>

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
// negated group, a bad test code), its block then following as plain instructions.
std::vector<Instruction> logic_decode(const std::vector<uint8_t>& code);
