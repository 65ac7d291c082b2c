// Compiles a picture source, one opcode a line with its operands, into picture data.
#include "compiler/picture_source.h"

#include <map>

#include "compiler/picture_ops.h"
#include "compiler/source_text.h"

namespace {

// Translates each source line through a table from its first word to a handler, which checks the
// operands and appends opcode and operand bytes to the shared output. The handlers get the line,
// the output and the current pen in one context; the pen outlives the line, because a plot line is
// read by the pen line before it. A handler appends nothing unless its whole line is good. Errors
// do not stop the run, but they keep picture_compile from returning data.
struct Ctx {
  const SourceText& src;
  const SourceLine& line;
  std::vector<uint8_t>& out;
  uint8_t& pattern;  // the pen of the last pen line: plot reads its operands by it
};

using Operand = std::optional<int> (*)(const Ctx&, const SourceToken&);

std::optional<int> x_of(const Ctx& c, const SourceToken& t) { return token_number(c.src, c.line, t, 0, kMaxX, "x"); }
std::optional<int> y_of(const Ctx& c, const SourceToken& t) { return token_number(c.src, c.line, t, 0, kMaxY, "y"); }
// With -6 the largest left step, -6 -7, packs to 0xEF, just under the opcodes that start at 0xF0;
// a step to the right stays at 0x7F or less.
std::optional<int> dx_of(const Ctx& c, const SourceToken& t) {
  return token_number(c.src, c.line, t, -6, 7, "a horizontal step");
}
std::optional<int> dy_of(const Ctx& c, const SourceToken& t) {
  return token_number(c.src, c.line, t, -7, 7, "a vertical step");
}
// The limit 0xEF keeps a texture byte below 0xF0, where the opcodes begin.
std::optional<int> texture_of(const Ctx& c, const SourceToken& t) {
  return token_number(c.src, c.line, t, 0, 0xEF, "a splatter texture");
}

const std::vector<SourceToken>& args(const Ctx& c) { return c.line.tokens; }

// Points one space past the last word, where the operand would go: for fill at column 1 that is 1
// + 4 + 1 = 6. The line must have a token, which picture_compile ensures by skipping empty lines.
void missing(const Ctx& c, const std::string& what) {
  const SourceToken& last = args(c).back();
  c.src.error(c.line.number, last.column + int(last.text.size()) + 1, "expected " + what);
}

// Operands from token 1 on: the `head` readers, then `group` over and over. Without a head
// at least one group must be given; the last group must be whole unless `alternating`
// (corner lines take any number of single coordinates).
bool operands(const Ctx& c, const std::vector<Operand>& head, const std::vector<Operand>& group,
              const std::string& expected, std::vector<uint8_t>& bytes, bool alternating = false) {
  const std::vector<SourceToken>& t = args(c);
  size_t i = 1;
  bool ok = true;
  // False means only that the tokens ran out. A bad value clears ok and reading goes on, so the
  // other operands of the line are checked too.
  auto take = [&](Operand read) {
    if (i >= t.size()) return false;
    std::optional<int> v = read(c, t[i++]);
    // A negative step is kept as its low byte, -3 as 0xFD; op_relative restores the sign.
    if (v) bytes.push_back(uint8_t(*v));
    ok = ok && v;
    return true;
  };
  for (Operand r : head)
    if (!take(r)) return missing(c, expected), false;
  if (head.empty() && i >= t.size()) return missing(c, expected), false;
  for (size_t k = 0; i < t.size(); k = (k + 1) % group.size()) {
    take(group[k]);
    if (!alternating && k + 1 < group.size() && i >= t.size()) return missing(c, expected), false;
  }
  return ok;
}

// The off form is a single opcode byte, the other an opcode and its value: visual off gives F1,
// visual 4 gives F0 04.
bool coloured(const Ctx& c, uint8_t on, uint8_t off, const char* what) {
  const std::vector<SourceToken>& t = args(c);
  if (t.size() == 2 && t[1].text == "off") return c.out.push_back(off), true;
  if (t.size() != 2) {
    if (t.size() < 2) missing(c, std::string("a ") + what + " (0 to 15) or off");
    else c.src.error(c.line, t[2], "unexpected \"" + t[2].text + "\"");
    return false;
  }
  std::optional<int> v = token_number(c.src, c.line, t[1], 0, 15, std::string("a ") + what + " or off");
  if (v) c.out.insert(c.out.end(), {on, uint8_t(*v)});
  return bool(v);
}

// Gathers the bytes aside and appends them only when every operand is good, so a faulty line
// leaves no partial opcode in the output.
bool with_operands(const Ctx& c, uint8_t op, const std::vector<Operand>& head, const std::vector<Operand>& group,
                   const std::string& expected, bool alternating = false) {
  std::vector<uint8_t> bytes{op};
  if (!operands(c, head, group, expected, bytes, alternating)) return false;
  c.out.insert(c.out.end(), bytes.begin(), bytes.end());
  return true;
}

bool op_visual(const Ctx& c) { return coloured(c, kOpVisual, kOpVisualOff, "visual colour"); }
bool op_priority(const Ctx& c) { return coloured(c, kOpPriority, kOpPriorityOff, "priority"); }
bool op_xcorner(const Ctx& c) { return with_operands(c, kOpXCorner, {x_of, y_of}, {x_of, y_of}, "x y, then x, y, x, ...", true); }
// After the start point the order is y first, unlike xcorner: ycorner 10 20 30 40 goes down the y
// axis to 30, then across to x 40.
bool op_ycorner(const Ctx& c) { return with_operands(c, kOpYCorner, {x_of, y_of}, {y_of, x_of}, "x y, then y, x, y, ...", true); }
bool op_line(const Ctx& c) { return with_operands(c, kOpLine, {x_of, y_of}, {x_of, y_of}, "points x y"); }
bool op_relative(const Ctx& c) {
  std::vector<uint8_t> bytes{kOpRelative};  // the steps come as the low bytes of dx and dy
  if (!operands(c, {x_of, y_of}, {dx_of, dy_of}, "x y, then steps dx dy", bytes)) return false;
  // The opcode and start point are copied as they are, then each pair of step bytes shrinks to
  // one: -3 2 arrives as FD 02, the int8_t casts bring back -3 and 2, and step_byte gives 0xB2.
  std::vector<uint8_t> packed(bytes.begin(), bytes.begin() + 3);
  for (size_t i = 3; i + 1 < bytes.size(); i += 2) packed.push_back(step_byte(int8_t(bytes[i]), int8_t(bytes[i + 1])));
  c.out.insert(c.out.end(), packed.begin(), packed.end());
  return true;
}
bool op_fill(const Ctx& c) { return with_operands(c, kOpFill, {}, {x_of, y_of}, "points x y"); }
// The operand form follows the last good pen line, or a solid pen if there is none. A pen set
// through a bytes line does not count, since op_bytes leaves pattern alone.
bool op_plot(const Ctx& c) {
  if (c.pattern & kPenSplatter)
    return with_operands(c, kOpPlot, {}, {texture_of, x_of, y_of}, "texture x y (the pen splatters)");
  return with_operands(c, kOpPlot, {}, {x_of, y_of}, "points x y");
}

bool op_pen(const Ctx& c) {
  const std::vector<SourceToken>& t = args(c);
  static const char* const kExpected = "pen solid|splatter circle|square SIZE";
  if (t.size() != 4) {
    if (t.size() < 4) missing(c, std::string("\"") + kExpected + "\"");
    else c.src.error(c.line, t[4], "unexpected \"" + t[4].text + "\"");
    return false;
  }
  // Size fills the low three bits and the words add their flags: pen splatter square 3 gives 0x20
  // + 0x10 + 3 = 0x33.
  uint8_t code = 0;
  if (t[1].text == "splatter") code |= kPenSplatter;
  else if (t[1].text != "solid") return c.src.error(c.line, t[1], "expected solid or splatter"), false;
  if (t[2].text == "square") code |= kPenSquare;
  else if (t[2].text != "circle") return c.src.error(c.line, t[2], "expected circle or square"), false;
  std::optional<int> size = token_number(c.src, c.line, t[3], 0, 7, "a pen size");
  if (!size) return false;
  code |= uint8_t(*size);
  // Set only after all three words pass, so a faulty pen line leaves the earlier pen in force for
  // the plot lines that follow.
  c.pattern = code;
  c.out.insert(c.out.end(), {kOpPen, code});
  return true;
}

// Only the range of each value is checked, not whether the bytes form valid picture data.
bool op_bytes(const Ctx& c) {
  const std::vector<SourceToken>& t = args(c);
  if (t.size() < 2) return missing(c, "bytes (0 to 255)"), false;
  std::vector<uint8_t> bytes;
  bool ok = true;
  for (size_t i = 1; i < t.size(); ++i) {
    std::optional<int> v = token_number(c.src, c.line, t[i], 0, 255, "a byte");
    if (v) bytes.push_back(uint8_t(*v));
    ok = ok && v;
  }
  if (ok) c.out.insert(c.out.end(), bytes.begin(), bytes.end());
  return ok;
}

using OpFn = bool (*)(const Ctx&);
// The words here are also listed by hand in picture_compile's error text, so a new opcode needs
// adding in both places.
const std::map<std::string, OpFn> kOps = {
    {"visual", op_visual}, {"priority", op_priority}, {"xcorner", op_xcorner}, {"ycorner", op_ycorner},
    {"line", op_line},     {"relative", op_relative}, {"fill", op_fill},       {"pen", op_pen},
    {"plot", op_plot},     {"bytes", op_bytes},
};

}  // namespace

std::optional<std::vector<uint8_t>> picture_compile(const std::string& file, const std::string& text,
                                                    BuildErrors& errors) {
  const SourceText src = source_text(file, text, errors);
  const size_t before = errors.size();
  std::vector<uint8_t> out;
  uint8_t pattern = 0;  // every decode starts with pattern code 0
  for (const SourceLine& l : src.lines) {
    if (l.tokens.empty()) continue;
    auto op = kOps.find(l.tokens[0].text);
    if (op == kOps.end()) {
      src.error(l, l.tokens[0], "expected a picture opcode (visual, priority, xcorner, ycorner, line, relative, "
                                "fill, pen, plot, bytes), found \"" + l.tokens[0].text + "\"");
      continue;
    }
    // The result can be dropped because a failing handler has added an error, and the count of
    // errors decides at the end.
    op->second(Ctx{src, l, out, pattern});
  }
  out.push_back(kOpEnd);
  // The size includes the end byte and is checked only without other errors, since faulty lines
  // have left their bytes out.
  if (errors.size() == before && out.size() > 0xFFFF)
    src.error(0, 0, "the picture is " + std::to_string(out.size()) + " bytes, over 65535");
  if (errors.size() != before) return std::nullopt;
  return out;
}
