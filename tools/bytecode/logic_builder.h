// Logic bytecode from command and test names: conditions, if-blocks, labels, jumps, messages.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>
#include "core/settings.h"

// Thrown for a name that is not in the tables, a wrong argument count, a value that does
// not fit, an unknown or doubled label, an if-block left open, a jump out of 16-bit reach.
struct BuilderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One test of a condition: its code and argument bytes, negated or not.
struct CondTest {
  uint8_t code = 0;
  std::vector<uint8_t> args;  // for said: the count byte and the 16-bit words
  bool negated = false;
};

// The code of a command (1 to 173) or a test by its table name; a row without an
// implementation may also be named with " (incomplete)" after it, as the disassembler
// shows it. Throws for a name in neither table.
uint8_t command_code(std::string_view name);
uint8_t test_code(std::string_view name);

// A test by its table name ("equal.n", "isset", ...), with exactly its argument count.
CondTest test(std::string_view name, const std::vector<int>& args = {});
// said with its word numbers (9999: the rest of the line, 1: any word).
CondTest said(const std::vector<uint16_t>& words);
// The test negated (an 0xFD before it).
CondTest not_(CondTest t);

// Tests of which one must hold: an or-group, bracketed by 0xFC.
struct OrGroup {
  std::vector<CondTest> tests;
};
OrGroup any(std::vector<CondTest> tests);

// All items must hold.
using Condition = std::vector<std::variant<CondTest, OrGroup>>;

class LogicBuilder {
 public:
  // A command by its table name ("cmd.assignn"; see command_code), with exactly its
  // argument count of values 0 to 255.
  LogicBuilder& cmd(std::string_view name, const std::vector<int>& args = {});
  // 0x00: the end of the logic.
  LogicBuilder& ret();
  // 0xFF, the condition, 0xFF and the length of the block up to the matching end_if
  // (or else_), filled in when the block is closed.
  LogicBuilder& if_(const Condition& condition);
  // Closes the open if-block with a jump over the block that follows, up to end_if.
  LogicBuilder& else_();
  LogicBuilder& end_if();
  // A jump target at the current position; jumps may come before or after it.
  LogicBuilder& label(const std::string& name);
  LogicBuilder& jump(const std::string& label);
  // A jump with a fixed offset, counted from the byte after it.
  LogicBuilder& jump_offset(int offset);
  // Raw bytes, for code that the named forms cannot express (bad code in tests).
  LogicBuilder& bytes(const std::vector<int>& raw);

  // Adds message text; returns its number (1 first).
  uint8_t message(const std::string& text);
  // Adds a message slot that holds 0 (the message does not exist); returns its number.
  uint8_t message_absent();

  // Bytes of code so far (the position the next byte goes to, counted from the code start).
  size_t position() const { return code_.size(); }
  // The code with every jump resolved. Throws while an if-block is open or a label is
  // missing.
  std::vector<uint8_t> code() const;
  // The whole logic resource: code and scrambled message table.
  std::vector<uint8_t> resource(const std::string& key = kDefaultKey) const;

 private:
  struct Block {
    size_t patch;  // position of the 2-byte length (if) or jump offset (else)
    bool is_else;
  };
  struct JumpFixup {
    size_t patch;
    std::string label;
  };
  void put(uint8_t b) { code_.push_back(b); }
  void put16(uint16_t v);
  void test_put(const CondTest& t);
  void block_close(const Block& b);

  std::vector<uint8_t> code_;
  std::vector<Block> open_;
  std::map<std::string, size_t> labels_;
  std::vector<JumpFixup> fixups_;
  std::vector<std::optional<std::string>> messages_;
};
