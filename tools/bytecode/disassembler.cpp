// Logic disassembler: the decoder's steps over the code area, then the message table.
#include "bytecode/disassembler.h"

#include <cstdio>
#include <set>
#include <span>
#include <string_view>

#include "bytecode/logic_decode.h"
#include "logic/bytecode.h"
#include "logic/command.h"
#include "logic/instruction_text.h"
#include "resource/scramble.h"

namespace {
// Turns a logic resource into a text listing in which damaged or cut-off code shows up as notes
// rather than as a failure. The code area is decoded into steps, and each step adds a line at the
// depth of the blocks open at that moment. Those lines become output only after the last step,
// since a forward jump can be named only once the start of every instruction is known. The message
// table follows, read from its own copy of the resource.
constexpr long kCode = kLogicCodeStart;

// At least four hex digits, with the sign put in front of the magnitude: a jump target of -3 gives
// "-0003", not the long two's complement form.
std::string hex4(long v) {
  char buf[32];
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
  // Kept as a number because the wording depends on instructions that may not have been reached
  // yet; print() resolves it.
  long jump = 0;    // the jump's target, from the start of the code
  bool is_jump = false;
};

class Disassembler {
 public:
  explicit Disassembler(std::span<const uint8_t> code) : code_(code) {}

  std::string run() {
    for (const CodeStep& s : code_steps(code_)) {
      // Blocks ending here must close before the step is added, or its line would be indented as
      // if it were still inside them.
      blocks_close(s.pos);
      starts_.insert(s.pos);
      step(s);
    }
    // The loop closes a block only on meeting a later instruction, so those reaching the end of
    // the code are still open here.
    while (!blocks_.empty()) {
      bool past = blocks_.back() > end();
      brace(past ? " (the block runs past the end of the code)" : "");
      blocks_.pop_back();
    }
    return print();
  }

 private:
  long end() const { return long(code_.size()); }
  int depth() const { return int(blocks_.size()); }

  void emit(long pos, std::string text) { lines_.push_back(Line{pos, depth(), std::move(text)}); }
  // The closing line of the innermost block; the caller pops it.
  void brace(const std::string& note) { lines_.push_back(Line{-1, depth() - 1, "}" + note}); }

  void blocks_close(long pos) {
    while (!blocks_.empty() && blocks_.back() <= pos) {
      // An end below `pos` was stepped over: with a block end of 0x0A and instructions at 0x08 and
      // 0x0B, the brace appears before 0x0B with the note.
      brace(blocks_.back() < pos ? " (the block ends inside an instruction)" : "");
      blocks_.pop_back();
    }
  }

  // The arguments there are, variables (by the mask) as vN.
  static std::string args_text(const std::vector<uint8_t>& args, uint8_t mask) {
    // The length comes from the bytes present, not from the command table, so a cut-off
    // instruction shows just the arguments it has.
    return args.empty() ? "()" : instruction_text("", args.data(), int(args.size()), mask);
  }

  void step(const CodeStep& s) {
    switch (s.kind) {
      case CodeStep::Kind::end: emit(s.pos, "return"); break;
      case CodeStep::Kind::command: command(s); break;
      case CodeStep::Kind::jump: jump(s); break;
      case CodeStep::Kind::if_: condition(s); break;
      case CodeStep::Kind::stray:
        if (is_command_code(s.code)) emit(s.pos, "invalid command " + hex2(s.code));
        else emit(s.pos, std::string(s.code == kCodeOr ? "or" : "not") + " (outside a condition)");
        break;
    }
  }

  void command(const CodeStep& s) {
    const CommandRow& row = command_table[s.code];
    std::string text = row.name + args_text(s.args, row.mask);
    if (row.incomplete) text += kIncompleteMark;
    emit(s.pos, s.cut ? text + " (cut off by the end of the code)" : text);
  }

  void jump(const CodeStep& s) {
    // A cut jump has no usable target, so it stays plain text: it is not marked as a jump and asks
    // for no label.
    if (s.cut) return emit(s.pos, "jump (cut off by the end of the code)");
    emit(s.pos, "jump");
    lines_.back().is_jump = true;
    lines_.back().jump = s.target;
  }

  static std::string test_text(const ConditionPart& t) {
    if (t.code >= kTestCount) return "invalid test " + hex2(t.code);
    if (t.code == kTestSaid) {
      const size_t count = t.args.empty() ? 0 : t.args[0];
      std::vector<std::string> words;
      // Word i takes bytes 1 + 2i and 2 + 2i, low byte first, and both must be there. With a count
      // of 2 but 4 bytes in all, word 0 passes (3 <= 4) and word 1 does not (5 <= 4), so one word
      // is listed.
      for (size_t i = 0; i < count && 3 + 2 * i <= t.args.size(); ++i)
        words.push_back(std::to_string(t.args[1 + 2 * i] | (t.args[2 + 2 * i] << 8)));
      return "said(" + join(words, ", ") + ")";
    }
    const TestRow& row = test_table[t.code];
    return row.name + args_text(t.args, row.mask);
  }

  // Rebuilds the condition from its parts: tests go into `items`, or into `group` while an
  // or-group is open. The same marker opens and closes a group, so or, A, B, or becomes "(A || B)"
  // as a single item.
  void condition(const CodeStep& s) {
    std::vector<std::string> items, group;
    bool in_group = false;
    std::string nots;
    auto text = [&] { return "if (" + join(items, " && ") + ")"; };
    auto cut = [&] {
      if (in_group) items.push_back("(" + join(group, " || "));
      emit(s.pos, text() + " (cut off by the end of the code)");
    };
    for (const ConditionPart& p : s.parts) {
      if (p.kind == ConditionPart::Kind::not_) {
        // Collected until the next test takes them, so a double negation is shown as "!!".
        nots += "!";
      } else if (p.kind == ConditionPart::Kind::or_) {
        if (in_group) items.push_back("(" + join(group, " || ") + ")");
        group.clear();
        in_group = !in_group;
      } else {
        (in_group ? group : items).push_back(nots + test_text(p));
        nots.clear();
      }
    }
    if (!s.closed) return cut();
    if (in_group) items.push_back("(" + join(group, " || ") + " <the or-group is not closed>)");
    if (s.cut) return cut();
    emit(s.pos, text() + " {");
    // Pushed after the header is emitted, so the header keeps the outer depth and the closing
    // brace, at depth() - 1, lines up with it.
    blocks_.push_back(s.block_end);
  }

  std::string jump_text(long target) const {
    const long size = end();
    // The same test as for the labels in print(), so a jump names "L..." only where that label is
    // printed.
    if (target >= 0 && target < size && starts_.count(target)) return "jump L" + hex4(target);
    if (target >= 0 && target < size) return "jump " + hex4(target) + " (inside an instruction)";
    if (target == size) return "jump " + hex4(target) + " (the end of the code)";
    return "jump " + hex4(target) + " (outside the code)";
  }

  std::string print() const {
    std::set<long> labels;
    for (const Line& l : lines_)
      if (l.is_jump && starts_.count(l.jump)) labels.insert(l.jump);
    std::string out;
    for (const Line& l : lines_) {
      if (l.off >= 0 && labels.count(l.off)) out += "L" + hex4(l.off) + ":\n";
      // A closing brace has no offset; four spaces stand in for the four digits to keep the
      // columns aligned.
      out += (l.off >= 0 ? hex4(l.off) : std::string(4, ' ')) + "  ";
      out += std::string(size_t(2 * l.depth), ' ');
      out += l.is_jump ? jump_text(l.jump) : l.text;
      out += "\n";
    }
    return out;
  }

  std::span<const uint8_t> code_;
  std::vector<Line> lines_;
  std::vector<long> blocks_;  // block ends, innermost last
  std::set<long> starts_;     // instruction offsets
};

std::string quoted(const std::vector<uint8_t>& b, size_t pos) {
  std::string out = "\"";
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
  // The loop stops at a zero byte or at the end of the vector; only the latter leaves `pos` at the
  // size.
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
  if (!msg_slot(r.data(), lay, 0, offset)) return out + "  (the message table is cut off)\n";
  // An empty range is skipped, as its start may not be a valid index into the vector.
  if (lay.texts_start < lay.texts_end)
    key_scramble(&r[size_t(lay.texts_start)], r.data() + lay.texts_end, key);
  for (int i = 1; i <= n; ++i) {
    out += "  " + std::to_string(i) + " ";
    // One line covers the rest: if slot 3 of 5 fails, it reads "3 to 5" and the loop ends.
    if (!msg_slot(r.data(), lay, i, offset)) {  // so do all the slots after it
      out += i == n ? "(the slot lies outside the resource)\n"
                    : "to " + std::to_string(n) + " (the slots lie outside the resource)\n";
      break;
    }
    const int32_t text = msg_text_pos(lay, offset);
    // Tested before the position, so a zero offset is reported as absent whatever position was
    // worked out from it.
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
  // Must come before the layout is read, since the code length takes the first two bytes.
  if (size < 2) return "logic: the resource of " + std::to_string(size) + " bytes has no code length\n";
  const LogicLayout lay = logic_layout(resource.data(), int32_t(size));
  const long length = lay.code_length;
  std::string out = "logic: " + std::to_string(length) + " bytes of code";
  if (kCode + length > size)
    out += " (only " + std::to_string(lay.code_end - kCode) + " of them in the resource)";
  out += "\n";
  // The span stops at the layout's code end rather than at the stated length, which may exceed the
  // resource. Offsets in the listing therefore count from the start of the code, not of the
  // resource.
  out += Disassembler(std::span(resource).subspan(kCode, size_t(lay.code_end - kCode))).run();
  out += messages_text(resource, lay, key);
  return out;
}
