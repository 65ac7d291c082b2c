// Picture data back to its source (.twp): each opcode by name, raw bytes where no name fits.
#include "decompiler/picture_decompile.h"

#include <cstdio>

#include "compiler/picture_ops.h"

namespace {

constexpr int kNoPattern = -1;  // set by a raw pen byte the source cannot name

struct Op {
  uint8_t code;
  std::vector<uint8_t> operands;
};

bool in_x(uint8_t v) { return v <= kMaxX; }
bool in_y(uint8_t v) { return v <= kMaxY; }

// Coordinates that alternate in the order given by `odd_is_x` after a starting point.
bool corner_ok(const std::vector<uint8_t>& o, bool first_is_x) {
  if (o.size() < 2 || !in_x(o[0]) || !in_y(o[1])) return false;
  for (size_t i = 2; i < o.size(); ++i)
    if (((i % 2 == 0) == first_is_x) ? !in_x(o[i]) : !in_y(o[i])) return false;
  return true;
}

// Whole groups of `width` operands, the last two of each a point.
bool points_ok(const std::vector<uint8_t>& o, size_t width) {
  if (o.empty() || o.size() % width) return false;
  for (size_t i = 0; i < o.size(); i += width)
    if (!in_x(o[i + width - 2]) || !in_y(o[i + width - 1])) return false;
  return true;
}

bool steps_ok(const std::vector<uint8_t>& o) {
  if (o.size() < 2 || !in_x(o[0]) || !in_y(o[1])) return false;
  for (size_t i = 2; i < o.size(); ++i) {
    const uint8_t s = o[i];
    if (((s & 0x80) && !(s & 0x70)) || ((s & 0x08) && !(s & 0x07))) return false;  // a signed zero
  }
  return true;
}

std::string numbers(const std::vector<uint8_t>& o, size_t from = 0) {
  std::string out;
  for (size_t i = from; i < o.size(); ++i) out += " " + std::to_string(o[i]);
  return out;
}

std::string raw(const Op& op) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", op.code);
  return std::string("bytes ") + hex + numbers(op.operands);
}

// The named line of an opcode, or "" when its operands need raw bytes.
std::string named(const Op& op, int& pattern) {
  const std::vector<uint8_t>& o = op.operands;
  switch (op.code) {
    case kOpVisual: return o[0] <= 15 ? "visual " + std::to_string(o[0]) : "";
    case kOpVisualOff: return "visual off";
    case kOpPriority: return o[0] <= 15 ? "priority " + std::to_string(o[0]) : "";
    case kOpPriorityOff: return "priority off";
    case kOpYCorner: return corner_ok(o, false) ? "ycorner" + numbers(o) : "";
    case kOpXCorner: return corner_ok(o, true) ? "xcorner" + numbers(o) : "";
    case kOpLine: return points_ok(o, 2) ? "line" + numbers(o) : "";
    case kOpFill: return points_ok(o, 2) ? "fill" + numbers(o) : "";
    case kOpRelative: {
      if (!steps_ok(o)) return "";
      std::string out = "relative" + numbers({o[0], o[1]});
      for (size_t i = 2; i < o.size(); ++i) {
        const int dx = (o[i] >> 4) & 7, dy = o[i] & 7;
        out += " " + std::to_string(o[i] & 0x80 ? -dx : dx) + " " + std::to_string(o[i] & 0x08 ? -dy : dy);
      }
      return out;
    }
    case kOpPen: {
      if (o[0] & ~(kPenSize | kPenSquare | kPenSplatter)) {
        pattern = kNoPattern;
        return "";
      }
      pattern = o[0];
      return std::string("pen ") + (o[0] & kPenSplatter ? "splatter " : "solid ") +
             (o[0] & kPenSquare ? "square " : "circle ") + std::to_string(o[0] & kPenSize);
    }
    case kOpPlot:
      if (pattern == kNoPattern) return "";
      return points_ok(o, pattern & kPenSplatter ? 3 : 2) ? "plot" + numbers(o) : "";
  }
  return "";
}

}  // namespace

std::string picture_decompile(const std::vector<uint8_t>& d) {
  size_t pos = 0;
  auto next = [&]() -> uint8_t { return pos < d.size() ? d[pos++] : kOpEnd; };
  std::string out;
  int pattern = 0;  // as the compiler tracks it: from the last named pen line
  uint8_t b = next();
  while (b != kOpEnd) {
    Op op{b, {}};
    if (b < kOpVisual || b > kOpPlot) {  // stray bytes, skipped by the decoder
      while (b != kOpEnd && (b < kOpVisual || b > kOpPlot)) {
        op.operands.push_back(b);
        b = next();
      }
      out += "bytes" + numbers(op.operands) + "\n";
      continue;
    }
    if (b == kOpVisual || b == kOpPriority || b == kOpPen) {
      // Data that ends before the operand, or with 0xFF as it: the compiler's closing 0xFF
      // becomes the operand again.
      if (pos >= d.size() || (pos + 1 == d.size() && d[pos] == kOpEnd)) {
        out += raw(op) + "\n";
        return out;
      }
      op.operands.push_back(next());
      b = next();
    } else if (b == kOpVisualOff || b == kOpPriorityOff) {
      b = next();
    } else {
      for (b = next(); b < kOpVisual; b = next()) op.operands.push_back(b);
    }
    const std::string line = named(op, pattern);
    out += (line.empty() ? raw(op) : line) + "\n";
  }
  // Bytes after the end are never drawn; kept so that the data compiles back the same, all
  // but a last 0xFF, which the compiler adds.
  if (pos < d.size()) {
    std::vector<uint8_t> tail(d.begin() + long(pos), d.end() - (d.back() == kOpEnd ? 1 : 0));
    out += "bytes 255" + numbers(tail) + "\n";
  }
  return out;
}
