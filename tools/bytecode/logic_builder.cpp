// Logic bytecode builder: names looked up in the command and test tables, blocks and jumps
// patched with their lengths and offsets.
#include "bytecode/logic_builder.h"

#include "logic/command.h"
#include "resource/byte_order.h"
#include "writer/game_writer.h"

namespace {
constexpr uint8_t kOr = 0xFC, kNot = 0xFD, kJump = 0xFE, kIf = 0xFF;
constexpr uint8_t kSaid = 14;
constexpr std::string_view kIncomplete = " (incomplete)";

// A row's name matches with or without its " (incomplete)" mark.
bool name_matches(std::string_view stored, std::string_view name) {
  if (stored == name) return true;
  return stored.size() == name.size() + kIncomplete.size() && stored.starts_with(name) &&
         stored.ends_with(kIncomplete);
}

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
  long offset = long(target) - long(patch + 2);
  if (offset < -32768 || offset > 32767)
    throw BuilderError("jump of " + std::to_string(offset) + " bytes is out of reach");
  return uint16_t(int16_t(offset));
}
}  // namespace

CondTest test(std::string_view name, const std::vector<int>& args) {
  if (name == "said") throw BuilderError("said takes word numbers: use said({...})");
  for (int code = 0; code < kTestCount; ++code) {
    const TestRow& row = test_table[code];
    if (name_matches(row.name, name)) return CondTest{uint8_t(code), arg_bytes(name, args, row.args)};
  }
  throw BuilderError("no test named " + std::string(name));
}

CondTest said(const std::vector<uint16_t>& words) {
  if (words.size() > 255) throw BuilderError("said: more than 255 words");
  CondTest t{kSaid, {uint8_t(words.size())}};
  for (uint16_t w : words) {
    t.args.resize(t.args.size() + 2);
    u16_le_write(&t.args[t.args.size() - 2], w);
  }
  return t;
}

CondTest not_(CondTest t) {
  t.negated = !t.negated;
  return t;
}

OrGroup any(std::vector<CondTest> tests) { return OrGroup{std::move(tests)}; }

void LogicBuilder::put16(uint16_t v) {
  code_.resize(code_.size() + 2);
  u16_le_write(&code_[code_.size() - 2], v);
}

LogicBuilder& LogicBuilder::cmd(std::string_view name, const std::vector<int>& args) {
  for (int code = 1; code < kCommandCount; ++code) {
    const CommandRow& row = command_table[code];
    if (!name_matches(row.name, name)) continue;
    put(uint8_t(code));
    for (uint8_t b : arg_bytes(name, args, row.args)) put(b);
    return *this;
  }
  throw BuilderError("no command named " + std::string(name));
}

LogicBuilder& LogicBuilder::ret() {
  put(0x00);
  return *this;
}

void LogicBuilder::test_put(const CondTest& t) {
  if (t.negated) put(kNot);
  put(t.code);
  for (uint8_t b : t.args) put(b);
}

LogicBuilder& LogicBuilder::if_(const Condition& condition) {
  put(kIf);
  for (const auto& item : condition) {
    if (const CondTest* t = std::get_if<CondTest>(&item)) {
      test_put(*t);
      continue;
    }
    put(kOr);
    for (const CondTest& t : std::get<OrGroup>(item).tests) test_put(t);
    put(kOr);
  }
  put(kIf);
  open_.push_back(Block{code_.size(), false});
  put16(0);
  return *this;
}

void LogicBuilder::block_close(const Block& b) {
  size_t from = b.patch + 2;
  if (b.is_else)
    u16_le_write(&code_[b.patch], jump_value(b.patch, code_.size()));
  else
    u16_le_write(&code_[b.patch], length_value(code_.size() - from));
}

LogicBuilder& LogicBuilder::else_() {
  if (open_.empty() || open_.back().is_else) throw BuilderError("else without an open if");
  put(kJump);
  size_t jump_patch = code_.size();
  put16(0);
  block_close(open_.back());  // the if-block ends after the jump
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
  put(kJump);
  fixups_.push_back(JumpFixup{code_.size(), label});
  put16(0);
  return *this;
}

LogicBuilder& LogicBuilder::jump_offset(int offset) {
  if (offset < -32768 || offset > 32767)
    throw BuilderError("jump offset " + std::to_string(offset) + " is not 16-bit");
  put(kJump);
  put16(uint16_t(int16_t(offset)));
  return *this;
}

LogicBuilder& LogicBuilder::bytes(const std::vector<int>& raw) {
  for (int v : raw) put(byte_value(v, "bytes"));
  return *this;
}

uint8_t LogicBuilder::message(const std::string& text) {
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
