// The decompiler: decoded instructions arranged into if/else blocks where the bytes allow,
// then printed in the logic language.
#include "decompiler/logic_decompile.h"

#include <cstdio>
#include <set>
#include <string_view>

#include "bytecode/logic_decode.h"
#include "compiler/logic_roles.h"
#include "input/parser.h"
#include "logic/bytecode.h"
#include "logic/command.h"
#include "resource/byte_order.h"

namespace {
// Decoded instructions pass through three steps: Structurer nests them into Nodes, Printer::gather
// collects the targets of the jumps left in that tree, and Printer::nodes prints it. The order is
// fixed, because printing asks `labels` both where a label stands and whether a jump can be a goto
// at all. What fits no statement is printed from the original code bytes, so nothing is lost. A
// Node only points at its instruction, so the decoded list must outlive the tree and stay
// unchanged.
struct Node {
  const Instruction* in = nullptr;
  bool structured = false;  // an if (or if/else) printed with its blocks
  bool has_else = false;
  // Kept because the jump itself leaves then_nodes, while another jump may still land on it.
  long else_jump = 0;  // has_else: where the jump over the else-block lies
  std::vector<Node> then_nodes, else_nodes;
};

// Blocks nested deeper than this are written with their headers as raw bytes, so that
// neither the decompiler nor the compiler reading its output recurses without bound.
constexpr int kMaxDepth = 64;

// Builds the tree by recursion over one shared index. `starts` must be complete before build is
// called, since blocks and jumps are checked against positions further ahead.
struct Structurer {
  const std::vector<Instruction>& ins;
  std::set<long> starts;  // instruction positions and the end of the code

  bool boundary(long pos) const { return starts.count(pos) > 0; }

  // The nodes of the instructions from index i on that start before `end`.
  std::vector<Node> build(size_t& i, long end, int depth = 0) const {
    std::vector<Node> out;
    while (i < ins.size() && ins[i].pos < end) {
      // i is a reference: a nested call moves it past its block, and this loop goes on with the
      // first instruction behind.
      const Instruction& in = ins[i++];
      Node node;
      node.in = &in;
      // The block must end inside the enclosing one and at the start of an instruction. Otherwise
      // the if stays a flat node, printed as raw bytes, and the instructions of its block follow
      // as siblings.
      if (in.kind == Instruction::Kind::if_ && in.block_end <= end && boundary(in.block_end) &&
          depth < kMaxDepth) {
        node.structured = true;
        node.then_nodes = build(i, in.block_end, depth + 1);
        else_part(node, i, end, depth);
      }
      out.push_back(std::move(node));
    }
    return out;
  }

  // A jump that ends the block and goes forward to a place in this block is an else. A
  // jump to that jump (the else of an inner if that ends the block, or a goto) lands on
  // the end of the then-block, where a label can still stand.
  void else_part(Node& node, size_t& i, long end, int depth) const {
    // An empty then-block has no last instruction that could be the jump.
    if (node.then_nodes.empty()) return;
    const Node& last = node.then_nodes.back();
    const Instruction& j = *last.in;
    // With a block ending at 20 inside one ending at 40, a jump to 30 makes 20 to 29 the
    // else-block. A jump to 20 itself gives an empty else, which keeps the jump's bytes in the
    // source. Backward jumps and those past 40 stay gotos or raw bytes.
    if (j.kind != Instruction::Kind::jump || j.target < node.in->block_end || j.target > end ||
        !boundary(j.target))
      return;
    node.else_jump = j.pos;
    // `last` dangles from here on; j stays valid, as it refers to the decoded list and not to the
    // node.
    node.then_nodes.pop_back();
    node.has_else = true;
    node.else_nodes = build(i, j.target, depth + 1);
  }
};

std::string hex(unsigned v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", v);
  return buf;
}

// Named after the position, so that goto and label agree without a table: position 26 gives L001A.
std::string label_name(long pos) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "L%04lX", pos);
  return buf;
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  // Taken as unsigned, so that bytes from 0x80 up reach the last branch: 0xE9 is written \xE9.
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\n') out += "\\n";
    else if (c == '"' || c == '\\') out += std::string("\\") + ch;
    else if (c >= 0x20 && c < 0x7F) out += ch;
    else out += "\\x" + hex(c).substr(2);
  }
  return out + "\"";
}

// Holds references only, so the messages and words must outlive it. `out` grows as nodes are
// printed, and `labels` must be filled by gather first.
struct Printer {
  const std::vector<std::optional<std::string>>& messages;
  const WordTexts& words;
  std::set<long> labels;  // targets of the jumps printed as goto
  std::string out;

  // Messages count from 1, so message n sits at index n - 1; 0 and numbers past the list do not
  // exist.
  bool message_exists(unsigned n) const {
    return n >= 1 && n <= messages.size() && messages[n - 1];
  }

  std::string operand(char role, unsigned v) const {
    // A message number without a message is written as a bare number, not as an m name that would
    // refer to nothing.
    if (role == 'n' || (role == 'm' && !message_exists(v))) return std::to_string(v);
    return std::string(1, role) + std::to_string(v);
  }

  std::string args(const std::vector<uint8_t>& a, char (*role)(uint8_t, int), uint8_t code) const {
    std::string s = "(";
    for (size_t k = 0; k < a.size(); ++k)
      s += (k ? ", " : "") + operand(role(code, int(k)), a[k]);
    return s + ")";
  }

  std::string said_text(const DecodedTest& t) const {
    std::string s = "said(";
    // Byte 0 is skipped and each word takes two bytes, low byte first: 5 bytes give the words at 1
    // and 3. The bound covers both bytes of a word, so a lone last byte is not read.
    for (size_t k = 0; 1 + 2 * k + 1 < t.args.size(); ++k) {
      const uint16_t w = u16_le_read(&t.args[1 + 2 * k]);
      s += k ? ", " : "";
      // The two special numbers are tested before the word list, so an entry with the same number
      // cannot hide them. A number without a word is printed as it is.
      if (w == kSaidAnyWord) s += "anyword";
      else if (w == kSaidRestOfLine) s += "rol";
      else if (auto it = words.find(w); it != words.end()) s += quoted(it->second);
      else s += std::to_string(w);
    }
    return s + ")";
  }

  std::string test_text(const DecodedTest& t) const {
    static constexpr std::string_view kCompare[][3] = {  // test, operator, negated operator
        {"equal", "==", "!="}, {"less", "<", ">="}, {"greater", ">", "<="}};
    const std::string_view name = test_table[t.code].name;
    for (auto& c : kCompare) {
      // The whole name has to match. A negated less.v with 3 and 4 then prints "v3 >= v4", with
      // the opposite operator in place of a '!'.
      if (name != std::string(c[0]) + ".n" && name != std::string(c[0]) + ".v") continue;
      return "v" + std::to_string(t.args[0]) + " " + std::string(t.negated ? c[2] : c[1]) + " " +
             (name.ends_with(".v") ? "v" : "") + std::to_string(t.args[1]);
    }
    const std::string neg = t.negated ? "!" : "";
    if (t.code == kTestSaid) return neg + said_text(t);
    if (name == "isset") return neg + "f" + std::to_string(t.args[0]);
    return neg + std::string(name) + args(t.args, test_arg_role, t.code);
  }

  // The items are joined by && and the tests within one by ||: {a}, {b, c} gives "a && (b || c)".
  // An item without tests is printed as "()".
  std::string condition(const std::vector<DecodedItem>& cond) const {
    std::string s;
    for (size_t k = 0; k < cond.size(); ++k) {
      s += k ? " && " : "";
      if (cond[k].size() == 1) {
        s += test_text(cond[k][0]);
        continue;
      }
      const bool bracket = cond.size() > 1 || cond[k].empty();  // an or-group alone needs only the if's
      s += bracket ? "(" : "";
      for (size_t t = 0; t < cond[k].size(); ++t) s += (t ? " || " : "") + test_text(cond[k][t]);
      s += bracket ? ")" : "";
    }
    return s;
  }

  // The readable forms of the commonest commands; empty for the others.
  static std::string readable(const Instruction& in) {
    static constexpr std::string_view kForms[][2] = {
        {"cmd.assignn", "="}, {"cmd.assignv", "="}, {"cmd.addn", "+="}, {"cmd.addv", "+="},
        {"cmd.subn", "-="},   {"cmd.subv", "-="},   {"cmd.mult.n", "*="}, {"cmd.mult.v", "*="},
        {"cmd.div.n", "/="},  {"cmd.div.v", "/="}};
    const std::string_view name = command_table[in.code].name;
    const auto v = [&](int k) { return "v" + std::to_string(in.args[size_t(k)]); };
    const auto n = [&](int k) { return std::to_string(in.args[size_t(k)]); };
    for (auto& f : kForms) {
      if (name != f[0]) continue;
      // The mask, not the name, decides whether the second operand is shown as a variable.
      const bool var = command_table[in.code].mask == 0xC0;
      return v(0) + " " + std::string(f[1]) + " " + (var ? v(1) : n(1)) + ";";
    }
    if (name == "cmd.increment") return v(0) + "++;";
    if (name == "cmd.decrement") return v(0) + "--;";
    if (name == "cmd.lindirectn") return "*" + v(0) + " = " + n(1) + ";";
    if (name == "cmd.lindirectv") return "*" + v(0) + " = " + v(1) + ";";
    if (name == "cmd.rindirect") return v(0) + " = *" + v(1) + ";";
    if (name == "cmd.set") return "f" + n(0) + " = true;";
    if (name == "cmd.reset") return "f" + n(0) + " = false;";
    // Tells nodes to fall back on the call form, name(args).
    return "";
  }

  void line(int depth, const std::string& text) {
    out += std::string(size_t(2 * depth), ' ') + text + "\n";
  }

  // Prints nothing for a position that no goto names, so callers may ask at every instruction.
  void label_at(long pos) {
    if (labels.count(pos)) out += label_name(pos) + ":\n";
  }

  // Copies the bytes from the code itself, from `from` up to but not including `to`.
  std::string raw_list(const std::vector<uint8_t>& code, long from, long to) const {
    std::string s = "bytes(";
    for (long p = from; p < to; ++p) s += (p > from ? ", " : "") + hex(code[size_t(p)]);
    return s + ");";
  }

  void nodes(const std::vector<Node>& list, const std::vector<uint8_t>& code, int depth) {
    for (size_t k = 0; k < list.size(); ++k) {
      const Instruction& in = *list[k].in;
      // Comes before the raw test, because raw bytes can be the target of a goto too.
      label_at(in.pos);
      if (is_raw(list[k])) {
        long to = in.pos + in.size;  // raw runs join up to the next label
        // `to` is where the next node starts. Raw nodes at 10 (2 bytes) and 12 (1 byte) become one
        // bytes() of three, unless 12 has a label, which could not stand inside the list.
        while (k + 1 < list.size() && is_raw(list[k + 1]) && !labels.count(to))
          to += list[++k].in->size;
        line(depth, raw_list(code, in.pos, to));
        continue;
      }
      switch (in.kind) {
        case Instruction::Kind::end: line(depth, "return;"); break;
        case Instruction::Kind::jump: line(depth, "goto " + label_name(in.target) + ";"); break;
        case Instruction::Kind::command: {
          const std::string r = readable(in);
          // Cuts the four characters of "cmd." off the table's name.
          const std::string_view name = std::string_view(command_table[in.code].name).substr(4);
          line(depth, r.empty() ? std::string(name) + args(in.args, command_arg_role, in.code) + ";" : r);
          break;
        }
        default:  // a structured if
          line(depth, "if (" + condition(in.cond) + ") {");
          nodes(list[k].then_nodes, code, depth + 1);
          if (list[k].has_else) {
            label_at(list[k].else_jump);
            line(depth, "} else {");
            nodes(list[k].else_nodes, code, depth + 1);
          }
          line(depth, "}");
      }
    }
  }

  // Raw: bytes with no statement, jumps to no instruction, ifs whose block does not fit.
  bool is_raw(const Node& node) const {
    const Instruction& in = *node.in;
    if (in.kind == Instruction::Kind::raw) return true;
    // Depends on gather: a jump that it gave no label has no place to name.
    if (in.kind == Instruction::Kind::jump) return !labels.count(in.target);
    return in.kind == Instruction::Kind::if_ && !node.structured;
  }

  void gather(const std::vector<Node>& list, const Structurer& s) {
    for (const Node& node : list) {
      const Instruction& in = *node.in;
      // A jump that became an else is no longer in the tree, so its target gets no label on its
      // account.
      if (in.kind == Instruction::Kind::jump && s.boundary(in.target)) labels.insert(in.target);
      gather(node.then_nodes, s);
      gather(node.else_nodes, s);
    }
  }
};
}  // namespace

WordTexts word_texts(const WordList& words) {
  WordTexts out;
  for (const auto& [text, num] : words) out.emplace(num, text);  // the first one stays
  return out;
}

LogicParts logic_parts(const std::vector<uint8_t>& resource, const std::string& key) {
  LogicParts parts;
  // A copy, because the message texts are descrambled in place below.
  std::vector<uint8_t> r = resource;
  if (r.size() < size_t(kLogicCodeStart)) return parts;  // no code length
  const LogicLayout lay = logic_layout(r.data(), int32_t(r.size()));
  parts.code.assign(r.begin() + kLogicCodeStart, r.begin() + lay.code_end);
  // Skipped for an empty text area, which has nothing to descramble and whose start need not be a
  // valid index.
  if (lay.texts_start < lay.texts_end)
    key_scramble(&r[size_t(lay.texts_start)], r.data() + lay.texts_end, key);
  for (int n = 1; n <= lay.msg_count; ++n) {
    uint16_t offset = 0;
    // -1 stands for a message without a slot or with offset 0.
    const int32_t pos = msg_slot(r.data(), lay, n, offset) && offset ? msg_text_pos(lay, offset) : -1;
    if (pos < 0) {
      // An absent message still takes its place, so that message n stays at index n - 1.
      parts.messages.emplace_back();
      continue;
    }
    std::string text;
    // A text ends at its zero byte, or at the end of the resource when that is missing.
    for (size_t p = size_t(pos); p < r.size() && r[p] != 0; ++p) text += char(r[p]);
    parts.messages.emplace_back(text);
  }
  return parts;
}

std::string logic_decompile(const std::vector<uint8_t>& code,
                            const std::vector<std::optional<std::string>>& messages,
                            const WordTexts& words) {
  // Every Node points into this list, so it has to live until the printing is done.
  const std::vector<Instruction> ins = logic_decode(code);
  Structurer s{ins, {}};
  for (const Instruction& in : ins) s.starts.insert(in.pos);
  // The end of the code is no instruction, yet blocks may end there and jumps may go there.
  s.starts.insert(long(code.size()));
  size_t i = 0;
  const std::vector<Node> top = s.build(i, long(code.size()));

  Printer p{messages, words, {}, {}};
  // Must run before p.nodes, which needs the complete set of labels, those of later jumps
  // included.
  p.gather(top, s);
  for (size_t n = 0; n < messages.size(); ++n)
    if (messages[n]) p.out += "#message " + std::to_string(n + 1) + " " + quoted(*messages[n]) + "\n";
  // Absent messages at the end leave no #message line to show them: with 5 slots and message 3 the
  // last present, "#messages 5" keeps the count. Gaps before that show in the numbers.
  size_t highest = messages.size();
  while (highest > 0 && !messages[highest - 1]) --highest;
  if (highest < messages.size()) p.out += "#messages " + std::to_string(messages.size()) + "\n";
  if (!p.out.empty()) p.out += "\n";
  p.nodes(top, code, 0);
  // The compiler adds a final 0x00 unless the code says how it ends.
  const bool ends = !top.empty() && (top.back().in->kind == Instruction::Kind::end || p.is_raw(top.back()));
  if (!ends) p.out += "bytes();  // the code ends here, without a final return\n";
  // No instruction starts at the end of the code, so nodes cannot print a label there; it has to
  // follow the last statement.
  p.label_at(long(code.size()));
  return p.out;
}
