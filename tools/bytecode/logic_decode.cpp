// The one decoder of logic code for the tools: step lengths from the command and test
// tables, then the decompiler's reading of the steps as instructions it can write.
#include "bytecode/logic_decode.h"

#include <algorithm>

#include "logic/bytecode.h"
#include "logic/command.h"

namespace {
struct Stepper {
  std::span<const uint8_t> c;
  long n() const { return long(c.size()); }
  bool has(long pos, long count) const { return pos + count <= n(); }
  uint16_t u16(long pos) const { return uint16_t(c[size_t(pos)] | (c[size_t(pos) + 1] << 8)); }

  // `count` bytes from pos on, or as many as the code still holds.
  std::vector<uint8_t> bytes(long pos, long count) const {
    const long end = std::min(pos + count, n());
    return {c.begin() + pos, c.begin() + end};
  }

  CodeStep cut(CodeStep s) const {
    s.cut = true;
    s.size = n() - s.pos;
    return s;
  }

  // The condition of the if at `pos`, up to its closing FF and block length.
  CodeStep if_(long pos) const {
    CodeStep s;
    s.kind = CodeStep::Kind::if_;
    s.pos = pos;
    long q = pos + 1;
    for (;;) {
      if (!has(q, 1)) return cut(s);
      const uint8_t code = c[size_t(q++)];
      if (code == kCodeIf) break;
      if (code == kCodeNot || code == kCodeOr) {
        ConditionPart mark;
        mark.kind = code == kCodeNot ? ConditionPart::Kind::not_ : ConditionPart::Kind::or_;
        s.parts.push_back(mark);
        continue;
      }
      ConditionPart t{ConditionPart::Kind::test, code, {}};
      long count = 0;  // a code past the table has no known arguments
      if (code == kTestSaid) count = has(q, 1) ? said_arg_bytes(c[size_t(q)]) : 1;
      else if (code < kTestCount) count = test_table[code].args;
      t.args = bytes(q, count);
      s.parts.push_back(std::move(t));
      if (!has(q, count)) return cut(s);
      q += count;
    }
    s.closed = true;
    if (!has(q, kBlockLengthBytes)) return cut(s);
    s.size = q + kBlockLengthBytes - pos;
    s.block_end = pos + s.size + u16(q);
    return s;
  }

  CodeStep at(long pos) const {
    const uint8_t code = c[size_t(pos)];
    CodeStep s;
    s.pos = pos;
    s.size = 1;
    s.code = code;  // stray unless it starts something
    if (code == kCodeEnd) {
      s.kind = CodeStep::Kind::end;
    } else if (code < kCommandCount) {
      const long count = command_table[code].args;
      s.kind = CodeStep::Kind::command;
      s.args = bytes(pos + 1, count);
      s.size = 1 + count;
      if (!has(pos + 1, count)) return cut(s);
    } else if (code == kCodeJump) {
      s.kind = CodeStep::Kind::jump;
      s.size = 1 + kJumpOffsetBytes;
      if (!has(pos + 1, kJumpOffsetBytes)) return cut(s);
      s.target = pos + s.size + int16_t(u16(pos + 1));
    } else if (code == kCodeIf) {
      return if_(pos);
    }
    return s;
  }
};

Instruction raw(long pos, long size) {
  Instruction in;
  in.pos = pos;
  in.size = size;
  return in;
}

// The if-step as the decompiler writes it, or raw bytes up to where decoding can go on.
Instruction if_header(const CodeStep& s) {
  Instruction in;
  in.kind = Instruction::Kind::if_;
  in.pos = s.pos;
  bool writable = true, not_ = false, group = false;
  long q = s.pos + 1;  // just past the parts read so far
  for (const ConditionPart& p : s.parts) {
    if (p.kind == ConditionPart::Kind::not_) {
      ++q;
      writable = writable && !not_;  // a double negation has no written form
      not_ = !not_;
    } else if (p.kind == ConditionPart::Kind::or_) {
      ++q;
      writable = writable && !not_ && (!group || in.cond.back().size() >= 2);
      not_ = false;
      group = !group;
      if (group) in.cond.emplace_back();
    } else {
      q += 1 + long(p.args.size());
      if (p.code >= kTestCount) return raw(s.pos, q - s.pos);  // its length is unknown
      const DecodedTest t{p.code, p.args, not_};
      not_ = false;
      if (group) in.cond.back().push_back(t);
      else in.cond.push_back({t});
    }
  }
  writable = writable && !not_ && !group && !in.cond.empty();
  if (s.cut || !writable) return raw(s.pos, s.size);
  in.size = s.size;
  in.block_end = s.block_end;
  return in;
}

Instruction instruction(const CodeStep& s) {
  if (s.kind == CodeStep::Kind::if_) return if_header(s);  // a bad test may end it before a cut
  Instruction in = raw(s.pos, s.size);
  if (s.cut) return in;
  switch (s.kind) {
    case CodeStep::Kind::end: in.kind = Instruction::Kind::end; break;
    case CodeStep::Kind::command:
      in.kind = Instruction::Kind::command;
      in.code = s.code;
      in.args = s.args;
      break;
    case CodeStep::Kind::jump:
      in.kind = Instruction::Kind::jump;
      in.target = s.target;
      break;
    case CodeStep::Kind::if_:
    case CodeStep::Kind::stray: break;
  }
  return in;
}
}  // namespace

std::vector<CodeStep> code_steps(std::span<const uint8_t> code) {
  const Stepper st{code};
  std::vector<CodeStep> out;
  for (long pos = 0; pos < st.n(); pos += out.back().size) out.push_back(st.at(pos));
  return out;
}

std::vector<Instruction> logic_decode(const std::vector<uint8_t>& code) {
  // Step by step rather than from code_steps(): after a bad test code the decompiler goes
  // on at the next byte, where the condition's own reading goes on inside the condition.
  const Stepper st{code};
  std::vector<Instruction> out;
  for (long pos = 0; pos < st.n(); pos += out.back().size) out.push_back(instruction(st.at(pos)));
  return out;
}
