// Logic bytecode builder: names looked up in the command and test tables, blocks and jumps
// patched with their lengths and offsets.
#include "bytecode/logic_builder.h"

#include <type_traits>

#include "logic/bytecode.h"
#include "logic/command.h"
#include "resource/byte_order.h"
#include "writer/game_writer.h"

namespace {
// A row's name; a row without an implementation may also be named with its mark, as the
// disassembler shows it.
template <class Row>
bool name_matches(const Row& row, std::string_view name) {
  if (name == row.name) return true;
  if constexpr (std::is_same_v<Row, CommandRow>)  // only commands have incomplete rows
    return row.incomplete && name.ends_with(kIncompleteMark) &&
           name.substr(0, name.size() - kIncompleteMark.size()) == row.name;
  return false;
}

// Checked before the cast, which alone would turn 256 into 0 and -1 into 255; `what` opens the
// error text.
uint8_t byte_value(int v, std::string_view what) {
  if (v < 0 || v > 255)
    throw BuilderError(std::string(what) + ": argument " + std::to_string(v) + " is not a byte");
  return uint8_t(v);
}

std::vector<uint8_t> arg_bytes(std::string_view name, const std::vector<int>& args, int count) {
  if (int(args.size()) != count)
    throw BuilderError(std::string(name) + " takes " + std::to_string(count) + " arguments, not " +
                       std::to_string(args.size()));
  std::vector<uint8_t> out;
  for (int v : args) out.push_back(byte_value(v, name));
  return out;
}

uint16_t length_value(size_t n) {
  if (n > 0xFFFF) throw BuilderError("block of " + std::to_string(n) + " bytes is over 65535");
  return uint16_t(n);
}

// The offset of a jump whose 2 offset bytes are at `patch` to `target`.
uint16_t jump_value(size_t patch, size_t target) {
  // The offset counts from the byte after the 2 offset bytes: patch 10 and target 20 give 20 - 12
  // = 8, and a target before the jump gives a negative number, stored in two's complement (-3 as
  // 0xFFFD).
  long offset = long(target) - long(patch + kJumpOffsetBytes);
  if (offset < -32768 || offset > 32767)
    throw BuilderError("jump of " + std::to_string(offset) + " bytes is out of reach");
  return uint16_t(int16_t(offset));
}
}  // namespace

uint8_t command_code(std::string_view name) {
  // Starts at 1 because code 0 is the end of the logic, which ret() writes.
  for (int code = 1; code < kCommandCount; ++code)
    if (name_matches(command_table[code], name)) return uint8_t(code);
  throw BuilderError("no command named " + std::string(name));
}

uint8_t test_code(std::string_view name) {
  for (int code = 0; code < kTestCount; ++code)
    if (name_matches(test_table[code], name)) return uint8_t(code);
  throw BuilderError("no test named " + std::string(name));
}

CondTest test(std::string_view name, const std::vector<int>& args) {
  // The number of words varies, so the fixed argument count of a table row cannot describe said.
  if (name == "said") throw BuilderError("said takes word numbers: use said({...})");
  const uint8_t code = test_code(name);
  return CondTest{code, arg_bytes(name, args, test_table[code].args)};
}

CondTest said(const std::vector<uint16_t>& words) {
  if (words.size() > 255) throw BuilderError("said: more than 255 words");
  // The count byte comes first, then each word low byte first: {5, 300} becomes 02 05 00 2C 01.
  CondTest t{kTestSaid, {uint8_t(words.size())}};
  for (uint16_t w : words) {
    t.args.resize(t.args.size() + 2);
    u16_le_write(&t.args[t.args.size() - 2], w);
  }
  return t;
}

CondTest not_(CondTest t) {
  // Flips the flag instead of setting it, so negating twice gives the plain test back and a test
  // is never written with two 0xFD.
  t.negated = !t.negated;
  return t;
}

OrGroup any(std::vector<CondTest> tests) { return OrGroup{std::move(tests)}; }

void LogicBuilder::put16(uint16_t v) {
  code_.resize(code_.size() + 2);
  u16_le_write(&code_[code_.size() - 2], v);
}

LogicBuilder& LogicBuilder::cmd(std::string_view name, const std::vector<int>& args) {
  // The name and the arguments are checked before the first put(), so a throw leaves the code as
  // it was.
  const uint8_t code = command_code(name);
  const std::vector<uint8_t> bytes = arg_bytes(name, args, command_table[code].args);
  put(code);
  for (uint8_t b : bytes) put(b);
  return *this;
}

LogicBuilder& LogicBuilder::ret() {
  put(kCodeEnd);
  return *this;
}

void LogicBuilder::test_put(const CondTest& t) {
  if (t.negated) put(kCodeNot);
  put(t.code);
  for (uint8_t b : t.args) put(b);
}

LogicBuilder& LogicBuilder::if_(const Condition& condition) {
  put(kCodeIf);
  for (const auto& item : condition) {
    if (const CondTest* t = std::get_if<CondTest>(&item)) {
      test_put(*t);
      continue;
    }
    put(kCodeOr);
    for (const CondTest& t : std::get<OrGroup>(item).tests) test_put(t);
    put(kCodeOr);
  }
  put(kCodeIf);
  // Recorded after the closing 0xFF, so `patch` is where the 2 length bytes begin. The open blocks
  // form a stack: else_() and end_if() act on the innermost one.
  open_.push_back(Block{code_.size(), false});
  put16(0);  // the block length
  return *this;
}

void LogicBuilder::block_close(const Block& b) {
  // Both kinds measure from the byte after the 2 patched bytes to the current end. An if-block
  // stores an unsigned length up to 65535, an else-block a signed jump offset, so it reaches at
  // most 32767 bytes.
  size_t from = b.patch + kBlockLengthBytes;
  if (b.is_else)
    u16_le_write(&code_[b.patch], jump_value(b.patch, code_.size()));
  else
    u16_le_write(&code_[b.patch], length_value(code_.size() - from));
}

LogicBuilder& LogicBuilder::else_() {
  if (open_.empty() || open_.back().is_else) throw BuilderError("else without an open if");
  put(kCodeJump);
  size_t jump_patch = code_.size();
  put16(0);
  // Closed only after the 3 jump bytes are out, so the length covers them and a false condition
  // lands on the first byte of the else-block. With the length at 6 and a 4-byte body at 8 to 11,
  // the jump takes 12 to 14 and the length is 15 - 8 = 7.
  block_close(open_.back());  // the if-block ends after the jump
  // Takes the if's place on the stack: end_if() then patches the jump, and a second else_() is
  // refused.
  open_.back() = Block{jump_patch, true};
  return *this;
}

LogicBuilder& LogicBuilder::end_if() {
  if (open_.empty()) throw BuilderError("end_if without an open if");
  block_close(open_.back());
  open_.pop_back();
  return *this;
}

LogicBuilder& LogicBuilder::label(const std::string& name) {
  if (!labels_.emplace(name, code_.size()).second)
    throw BuilderError("label " + name + " is defined twice");
  return *this;
}

LogicBuilder& LogicBuilder::jump(const std::string& label) {
  put(kCodeJump);
  // The label may not exist yet, so the 2 bytes stay 0 until code() looks it up.
  fixups_.push_back(JumpFixup{code_.size(), label});
  put16(0);
  return *this;
}

LogicBuilder& LogicBuilder::jump_offset(int offset) {
  if (offset < -32768 || offset > 32767)
    throw BuilderError("jump offset " + std::to_string(offset) + " is not 16-bit");
  put(kCodeJump);
  put16(uint16_t(int16_t(offset)));
  return *this;
}

LogicBuilder& LogicBuilder::bytes(const std::vector<int>& raw) {
  for (int v : raw) put(byte_value(v, "bytes"));
  return *this;
}

uint8_t LogicBuilder::message(const std::string& text) {
  // Numbers start at 1 and must fit a byte, so 255 is the last; absent slots use up numbers too.
  if (messages_.size() >= 255) throw BuilderError("more than 255 messages");
  messages_.push_back(text);
  return uint8_t(messages_.size());
}

uint8_t LogicBuilder::message_absent() {
  if (messages_.size() >= 255) throw BuilderError("more than 255 messages");
  messages_.push_back(std::nullopt);
  return uint8_t(messages_.size());
}

std::vector<uint8_t> LogicBuilder::code() const {
  if (!open_.empty()) throw BuilderError("an if-block is still open");
  // Jumps are resolved in a copy, so the builder can be extended and code() called again.
  std::vector<uint8_t> out = code_;
  for (const JumpFixup& f : fixups_) {
    auto it = labels_.find(f.label);
    if (it == labels_.end()) throw BuilderError("jump to undefined label " + f.label);
    u16_le_write(&out[f.patch], jump_value(f.patch, it->second));
  }
  return out;
}

std::vector<uint8_t> LogicBuilder::resource(const std::string& key) const {
  try {
    return logic_resource_slots(code(), messages_, key);
  } catch (const WriterError& e) {
    throw BuilderError(e.what());
  }
}
