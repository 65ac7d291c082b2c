// Logic disassembler: a linear pass over the code area, then the message table.
#include "bytecode/disassembler.h"

#include <cstdio>
#include <set>
#include <string_view>

#include "logic/bytecode.h"
#include "logic/command.h"
#include "logic/instruction_text.h"
#include "writer/game_writer.h"

namespace {
// Turns a logic resource into a listing of its code followed by its messages. Disassembler::run
// decodes one instruction after another into Line records; blocks_ holds the ends of the open
// blocks and starts_ the offsets where instructions began. Printing waits until the pass is over,
// because a forward jump can be judged only when all the starts are known. Damaged or shortened
// code is noted in the listing and does not stop it. Decoding uses positions in the resource,
// while lines and labels count from the start of the code.
constexpr long kCode = kLogicCodeStart;

std::string hex4(long v) {
  char buf[32];
  // Pads to at least four digits with the sign in front: -5 gives "-0005".
  std::snprintf(buf, sizeof buf, "%s%04lx", v < 0 ? "-" : "", v < 0 ? -v : v);
  return buf;
}

std::string hex2(unsigned v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02x", v);
  return buf;
}

std::string join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? std::string(sep) : "") + parts[i];
  return out;
}

struct Line {
  long off;         // from the start of the code; -1 for a closing brace
  int depth;
  std::string text;
  long jump = 0;    // the jump's target, from the start of the code
  bool is_jump = false;
};

class Disassembler {
 public:
  Disassembler(const std::vector<uint8_t>& res, long end) : res_(res), end_(end) {}

  std::string run() {
    long pos = kCode;
    while (pos < end_) {
      // Blocks close before the instruction is decoded, so that a brace precedes the instruction
      // at the block's end.
      blocks_close(pos);
      starts_.insert(pos - kCode);
      // Each path returns a larger position or end_, which is what makes the loop finish.
      pos = instruction(pos);
    }
    // A block that ends exactly with the code is closed here, since the loop above does not visit
    // that position. Only an end beyond it gets the note.
    while (!blocks_.empty()) {
      bool past = blocks_.back() > end_;
      brace(past ? " (the block runs past the end of the code)" : "");
      blocks_.pop_back();
    }
    return print();
  }

 private:
  bool has(long pos, long n) const { return pos >= kCode && pos + n <= end_; }
  // Low byte first: 0x34, 0x12 gives 0x1234. The caller must have checked both bytes with has.
  uint16_t u16(long pos) const { return uint16_t(res_[size_t(pos)] | (res_[size_t(pos) + 1] << 8)); }
  int depth() const { return int(blocks_.size()); }

  // The depth is taken at this moment, so the order of emit and changes to blocks_ sets the
  // indentation.
  void emit(long pos, std::string text) { lines_.push_back(Line{pos - kCode, depth(), std::move(text)}); }
  // The closing line of the innermost block; the caller pops it.
  void brace(const std::string& note) { lines_.push_back(Line{-1, depth() - 1, "}" + note}); }

  void blocks_close(long pos) {
    // Only the innermost end is looked at, so an outer block stays open until the inner one is
    // closed. An end before pos means that the last instruction ran across it.
    while (!blocks_.empty() && blocks_.back() <= pos) {
      brace(blocks_.back() < pos ? " (the block ends inside an instruction)" : "");
      blocks_.pop_back();
    }
  }

  // Arguments from pos on, variables (by the mask) as vN; `complete` false when the code
  // ended first.
  std::string args_text(long pos, int count, uint8_t mask, bool& complete) const {
    // Counts the arguments that are present, so that a cut-off instruction still shows those it
    // has.
    int n = 0;
    while (n < count && has(pos + n, 1)) ++n;
    complete = n == count;
    // With no arguments, pos may be the end of the resource, so no address is taken there.
    return n ? instruction_text("", &res_[size_t(pos)], n, mask) : "()";
  }

  long instruction(long pos) {
    uint8_t c = res_[size_t(pos)];
    // Tested before the command table, so this code is not looked up as a command.
    if (c == kCodeEnd) {
      emit(pos, "return");
      return pos + 1;
    }
    if (c < kCommandCount) return command(pos, command_table[c]);
    // The argument count of such a code is unknown, so decoding resumes at the very next byte.
    if (is_command_code(c)) {
      emit(pos, "invalid command " + hex2(c));
      return pos + 1;
    }
    if (c == kCodeOr || c == kCodeNot) {
      emit(pos, std::string(c == kCodeOr ? "or" : "not") + " (outside a condition)");
      return pos + 1;
    }
    if (c == kCodeJump) return jump(pos);
    return condition(pos);
  }

  long command(long pos, const CommandRow& row) {
    bool complete;
    std::string text = row.name + args_text(pos + 1, row.args, row.mask, complete);
    if (row.incomplete) text += kIncompleteMark;
    if (!complete) {
      emit(pos, text + " (cut off by the end of the code)");
      // Returning end_ ends the pass, as no whole instruction can follow.
      return end_;
    }
    emit(pos, text);
    return pos + 1 + row.args;
  }

  long jump(long pos) {
    if (!has(pos + 1, kJumpOffsetBytes)) {
      emit(pos, "jump (cut off by the end of the code)");
      return end_;
    }
    const long next = pos + 1 + kJumpOffsetBytes;
    emit(pos, "jump");
    lines_.back().is_jump = true;
    // The offset is signed and counts from the instruction after the jump. A three-byte jump at
    // 0x10 with offset -3 goes from 0x13 back to 0x10.
    lines_.back().jump = next + int16_t(u16(pos + 1)) - kCode;
    return next;
  }

  // The text of the test with code c whose arguments start at pos; advances pos.
  std::string test_text(uint8_t c, long& pos, bool& complete) const {
    complete = true;
    // pos stays just after the code and `complete` stays true, so the condition goes on with the
    // next byte.
    if (c >= kTestCount) return "invalid test " + hex2(c);
    if (c == kTestSaid) {
      if (!has(pos, 1)) return complete = false, std::string("said()");
      // A count byte comes first, then that many 16-bit word numbers: 2, 5, 0, 10, 0 reads as
      // said(5, 10).
      int n = res_[size_t(pos)];
      std::vector<std::string> words;
      for (int i = 0; i < n; ++i) {
        if (!has(pos + 1 + 2 * i, 2)) return complete = false, "said(" + join(words, ", ") + ")";
        words.push_back(std::to_string(u16(pos + 1 + 2 * i)));
      }
      pos += said_arg_bytes(uint8_t(n));
      return "said(" + join(words, ", ") + ")";
    }
    const TestRow& row = test_table[c];
    std::string text = row.name + args_text(pos, row.args, row.mask, complete);
    pos += row.args;
    return text;
  }

  long condition(long start) {
    // `items` are joined with && and `group` with ||. The sequence not A, or, B, C, or, if gives
    // "if (!A && (B || C)) {".
    std::vector<std::string> items, group;
    bool in_group = false;
    std::string nots;
    long pos = start + 1;
    auto text = [&] { return "if (" + join(items, " && ") + ")"; };
    auto cut = [&] {
      // The open group keeps its parenthesis unclosed to show where the code stopped. No block is
      // opened on this path.
      if (in_group) items.push_back("(" + join(group, " || "));
      emit(start, text() + " (cut off by the end of the code)");
      return end_;
    };
    for (;;) {
      if (!has(pos, 1)) return cut();
      uint8_t c = res_[size_t(pos++)];
      if (c == kCodeIf) break;
      if (c == kCodeNot) {
        nots += "!";
      } else if (c == kCodeOr) {
        // The same code opens and closes a group, so in_group tells which of the two this is.
        if (in_group) items.push_back("(" + join(group, " || ") + ")");
        group.clear();
        in_group = !in_group;
      } else {
        bool complete;
        std::string t = nots + test_text(c, pos, complete);
        nots.clear();
        (in_group ? group : items).push_back(t);
        if (!complete) return cut();
      }
    }
    if (in_group) items.push_back("(" + join(group, " || ") + " <the or-group is not closed>)");
    if (!has(pos, kBlockLengthBytes)) return cut();
    // Emitted before the block is pushed, so the "if" line keeps the outer indentation and the
    // body goes one step deeper.
    emit(start, text() + " {");
    // The length counts from after its own field: a two-byte field at 0x20 that holds 5 ends the
    // block at 0x27.
    blocks_.push_back(pos + kBlockLengthBytes + u16(pos));
    return pos + kBlockLengthBytes;
  }

  std::string jump_text(long target) const {
    long size = end_ - kCode;
    // Only the start of a decoded instruction gets a label name. The end of the code is not in
    // starts_, so it has its own case below.
    if (target >= 0 && target < size && starts_.count(target)) return "jump L" + hex4(target);
    if (target >= 0 && target < size) return "jump " + hex4(target) + " (inside an instruction)";
    if (target == size) return "jump " + hex4(target) + " (the end of the code)";
    return "jump " + hex4(target) + " (outside the code)";
  }

  std::string print() const {
    std::set<long> labels;
    // A target inside an instruction gets no label, since no line has that offset to carry it.
    for (const Line& l : lines_)
      if (l.is_jump && starts_.count(l.jump)) labels.insert(l.jump);
    std::string out;
    for (const Line& l : lines_) {
      if (l.off >= 0 && labels.count(l.off)) out += "L" + hex4(l.off) + ":\n";
      out += (l.off >= 0 ? hex4(l.off) : std::string(4, ' ')) + "  ";
      out += std::string(size_t(2 * l.depth), ' ');
      out += l.is_jump ? jump_text(l.jump) : l.text;
      out += "\n";
    }
    return out;
  }

  // Held by reference, so the resource must outlive this object.
  const std::vector<uint8_t>& res_;
  long end_;
  std::vector<Line> lines_;
  std::vector<long> blocks_;  // block ends, innermost last
  std::set<long> starts_;     // instruction offsets
};

std::string quoted(const std::vector<uint8_t>& b, size_t pos) {
  std::string out = "\"";
  // A zero byte ends the text; if the data ends first, a note follows the closing quote.
  for (; pos < b.size() && b[pos] != 0; ++pos) {
    uint8_t c = b[pos];
    if (c == '\n') out += "\\n";
    else if (c == '"' || c == '\\') out += std::string("\\") + char(c);
    else if (c >= 0x20 && c < 0x7F) out += char(c);
    else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  out += "\"";
  if (pos >= b.size()) out += " (no end before the end of the resource)";
  return out;
}

// The message table; texts are descrambled in a copy over the range the loader uses.
std::string messages_text(std::vector<uint8_t> r, const LogicLayout& lay, const std::string& key) {
  if (!lay.has_count) return "no message table\n";
  const int n = lay.msg_count;
  std::string out = "messages: " + std::to_string(n) + "\n";
  if (n == 0) return out;
  uint16_t offset = 0;
  // Slot 0 is read only to see whether the table starts inside the resource; its offset is not
  // used.
  if (!msg_slot(r.data(), lay, 0, offset)) return out + "  (the message table is cut off)\n";
  // The whole range is descrambled before a slot is followed, because quoted reads plain text. The
  // test keeps an empty range from being indexed.
  if (lay.texts_start < lay.texts_end)
    key_scramble(&r[size_t(lay.texts_start)], r.data() + lay.texts_end, key);
  for (int i = 1; i <= n; ++i) {
    out += "  " + std::to_string(i) + " ";
    if (!msg_slot(r.data(), lay, i, offset)) {  // so do all the slots after it
      // If slot 7 of 10 is the first outside, one line covers "7 to 10".
      out += i == n ? "(the slot lies outside the resource)\n"
                    : "to " + std::to_string(n) + " (the slots lie outside the resource)\n";
      break;
    }
    const int32_t text = msg_text_pos(lay, offset);
    // Offset 0 is tested first, so an absent message is not reported as lying outside.
    if (offset == 0) out += "(absent)";
    else if (text < 0) out += "(the text lies outside the resource)";
    else out += quoted(r, size_t(text));
    out += "\n";
  }
  return out;
}
}  // namespace

std::string disassemble_logic(const std::vector<uint8_t>& resource, const std::string& key) {
  const long size = long(resource.size());
  // The code length takes two bytes, so a shorter resource is turned away before logic_layout
  // reads it.
  if (size < 2) return "logic: the resource of " + std::to_string(size) + " bytes has no code length\n";
  const LogicLayout lay = logic_layout(resource.data(), int32_t(size));
  const long length = lay.code_length;
  std::string out = "logic: " + std::to_string(length) + " bytes of code";
  // The stated length can exceed what is there; the listing then covers only the bytes up to
  // code_end.
  if (kCode + length > size)
    out += " (only " + std::to_string(lay.code_end - kCode) + " of them in the resource)";
  out += "\n";
  out += Disassembler(resource, lay.code_end).run();
  out += messages_text(resource, lay, key);
  return out;
}
