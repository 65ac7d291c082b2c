// The decoding pass of the decompiler: instruction lengths from the command and test tables.
#include "build/logic_decode.h"

#include "logic/bytecode.h"
#include "logic/command.h"

namespace {
struct Decoder {
  const std::vector<uint8_t>& c;
  long n() const { return long(c.size()); }
  bool has(long pos, long count) const { return pos + count <= n(); }
  uint16_t u16(long pos) const { return uint16_t(c[size_t(pos)] | (c[size_t(pos) + 1] << 8)); }

  Instruction raw(long pos, long size) const {
    Instruction in;
    in.pos = pos;
    in.size = size;
    return in;
  }

  // A test's arguments from `pos`; false when they are cut off by the end.
  bool test_args(uint8_t code, long& pos, DecodedTest& t) const {
    long count = code == kTestSaid ? (has(pos, 1) ? said_arg_bytes(c[size_t(pos)]) : 1)
                                   : test_table[code].args;
    if (!has(pos, count)) return false;
    t.args.assign(c.begin() + pos, c.begin() + pos + count);
    pos += count;
    return true;
  }

  // The if at `pos`: its condition, or raw bytes up to where decoding can go on.
  Instruction if_header(long pos) const {
    Instruction in;
    in.kind = Instruction::Kind::if_;
    in.pos = pos;
    bool writable = true, not_ = false, group = false;
    long q = pos + 1;
    for (;;) {
      if (!has(q, 1)) return raw(pos, n() - pos);
      const uint8_t code = c[size_t(q++)];
      if (code == kCodeIf) break;
      if (code == kCodeNot) {
        writable = writable && !not_;  // a double negation has no written form
        not_ = !not_;
        continue;
      }
      if (code == kCodeOr) {
        writable = writable && !not_ && (!group || in.cond.back().size() >= 2);
        not_ = false;
        group = !group;
        if (group) in.cond.emplace_back();
        continue;
      }
      if (code >= kTestCount) return raw(pos, q - pos);  // its length is unknown
      DecodedTest t{code, {}, not_};
      not_ = false;
      if (!test_args(code, q, t)) return raw(pos, n() - pos);
      if (group) in.cond.back().push_back(t);
      else in.cond.push_back({t});
    }
    writable = writable && !not_ && !group && !in.cond.empty();
    if (!has(q, kBlockLengthBytes)) return raw(pos, n() - pos);
    q += kBlockLengthBytes;
    if (!writable) return raw(pos, q - pos);
    in.size = q - pos;
    in.block_end = q + u16(q - kBlockLengthBytes);
    return in;
  }

  Instruction at(long pos) const {
    const uint8_t code = c[size_t(pos)];
    Instruction in = raw(pos, 1);
    if (code == kCodeEnd) {
      in.kind = Instruction::Kind::end;
    } else if (code < kCommandCount) {
      const int count = command_table[code].args;
      if (!has(pos + 1, count)) return raw(pos, n() - pos);
      in.kind = Instruction::Kind::command;
      in.code = code;
      in.args.assign(c.begin() + pos + 1, c.begin() + pos + 1 + count);
      in.size = 1 + count;
    } else if (code == kCodeJump) {
      if (!has(pos + 1, kJumpOffsetBytes)) return raw(pos, n() - pos);
      in.kind = Instruction::Kind::jump;
      in.size = 1 + kJumpOffsetBytes;
      in.target = pos + in.size + int16_t(u16(pos + 1));
    } else if (code == kCodeIf) {
      return if_header(pos);
    }
    return in;  // bad command codes, FC and FD: one raw byte
  }
};
}  // namespace

std::vector<Instruction> logic_decode(const std::vector<uint8_t>& code) {
  Decoder d{code};
  std::vector<Instruction> out;
  for (long pos = 0; pos < d.n(); pos += out.back().size) out.push_back(d.at(pos));
  return out;
}
