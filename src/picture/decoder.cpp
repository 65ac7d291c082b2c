// The picture decoder: runs a picture's drawing opcodes 0xF0-0xFA over pic_buf.
#include "picture/picture.h"

namespace {
constexpr uint8_t kEnd = 0xFF, kFirstOpcode = 0xF0, kLastOpcode = 0xFA;
constexpr uint8_t kFirstFigure = 0xF4, kLastFigure = 0xF7, kPlotPattern = 0xFA;

struct Decoder {
  PictureState& p;
  const uint8_t* data;
  size_t size;
  size_t pos = 0;
  uint8_t cur = 0;     // the byte last read
  uint8_t cx = 0, cy = 0;  // current point
  FillMemo fills{};        // cleared by each opcode that draws other than a fill

  // Data that ends without 0xFF reads as if it ended with it.
  uint8_t next() { return cur = pos < size ? data[pos++] : kEnd; }

  // Coordinate readers: false when the byte read is an opcode, which stays in `cur`.
  bool read_x(uint8_t& x) {
    if (next() >= kFirstOpcode) return false;
    x = cur > kPicLastColumn ? kPicLastColumn : cur;
    return true;
  }
  bool read_y(uint8_t& y) {
    if (next() >= kFirstOpcode) return false;
    y = cur > kPicLastRow ? kPicLastRow : cur;
    return true;
  }
  bool read_point(uint8_t& x, uint8_t& y) { return read_x(x) && read_y(y); }

  // The first point of a figure: plotted and made current.
  bool start_point() {
    uint8_t x, y;
    if (!read_point(x, y)) return false;
    pixel_plot(p, x, y);
    cx = x, cy = y;
    return true;
  }
};

// Each opcode handler returns the byte that ended it, for the main loop to examine.
using OpcodeHandler = uint8_t (*)(Decoder& d);

// The pen opcodes 0xF0-0xF3: a plane drawn in the colour byte that follows, or not drawn.
template <void (*pen_on)(PictureState&, uint8_t)>
uint8_t op_pen_on(Decoder& d) {
  pen_on(d.p, d.next());
  return d.next();
}
template <void (*pen_off)(PictureState&)>
uint8_t op_pen_off(Decoder& d) {
  pen_off(d.p);
  return d.next();
}
constexpr OpcodeHandler op_visual = op_pen_on<pen_visual>;
constexpr OpcodeHandler op_visual_off = op_pen_off<pen_visual_off>;
constexpr OpcodeHandler op_priority = op_pen_on<pen_priority>;
constexpr OpcodeHandler op_priority_off = op_pen_off<pen_priority_off>;

// Corner lines alternate vertical and horizontal segments, starting as told.
uint8_t corner_lines(Decoder& d, bool vertical) {
  if (!d.start_point()) return d.cur;
  for (;; vertical = !vertical) {
    uint8_t v;
    if (vertical) {
      if (!d.read_y(v)) return d.cur;
      vline_draw(d.p, d.cx, d.cy, v);
      d.cy = v;
    } else {
      if (!d.read_x(v)) return d.cur;
      hline_draw(d.p, d.cx, v, d.cy);
      d.cx = v;
    }
  }
}
uint8_t op_y_corner(Decoder& d) { return corner_lines(d, true); }
uint8_t op_x_corner(Decoder& d) { return corner_lines(d, false); }

uint8_t op_absolute_lines(Decoder& d) {
  if (!d.start_point()) return d.cur;
  uint8_t x, y;
  while (d.read_point(x, y)) {
    line_draw(d.p, d.cx, d.cy, x, y);
    d.cx = x, d.cy = y;
  }
  return d.cur;
}

// Step byte: bit 7 left, bits 6-4 horizontal size; bit 3 up, bits 2-0 vertical size.
// Steps below 0 wrap past 255 and are then limited to the last column or row.
uint8_t op_relative_lines(Decoder& d) {
  if (!d.start_point()) return d.cur;
  while (d.next() < kFirstOpcode) {
    const uint8_t step = d.cur;
    const int dx = (step >> 4) & 7, dy = step & 7;
    uint8_t x = uint8_t(step & 0x80 ? d.cx - dx : d.cx + dx);
    uint8_t y = uint8_t(step & 0x08 ? d.cy - dy : d.cy + dy);
    if (x > kPicLastColumn) x = kPicLastColumn;
    if (y > kPicLastRow) y = kPicLastRow;
    line_draw(d.p, d.cx, d.cy, x, y);
    d.cx = x, d.cy = y;
  }
  return d.cur;
}

uint8_t op_fill(Decoder& d) {
  uint8_t x, y;
  while (d.read_point(x, y)) flood_fill(d.p, x, y, &d.fills);
  return d.cur;
}

uint8_t op_set_pattern(Decoder& d) {
  d.p.pattern_code = d.next();
  return d.next();
}

uint8_t op_plot_pattern(Decoder& d) {
  for (;;) {
    if (d.p.pattern_code & 0x20) {
      if (d.next() >= kFirstOpcode) return d.cur;
      d.p.brush_texture = d.cur;
    }
    uint8_t x, y;
    if (!d.read_point(x, y)) return d.cur;
    brush_plot(d.p, x, y);
  }
}

constexpr OpcodeHandler opcode_table[kLastOpcode - kFirstOpcode + 1] = {
    op_visual,         op_visual_off, op_priority,    op_priority_off,
    op_y_corner,       op_x_corner,   op_absolute_lines, op_relative_lines,
    op_fill,           op_set_pattern, op_plot_pattern,
};
}  // namespace

void picture_decode(PictureState& p, const uint8_t* data, size_t size, bool clear) {
  if (clear) pic_clear(p, 0x4F);
  p.pen_or = 0;
  p.pattern_code = 0;
  p.pen_and = 0xFF;
  Decoder d{p, data, size};
  uint8_t b = d.next();
  while (b != kEnd) {
    if (b >= kFirstOpcode && b <= kLastOpcode) {
      if ((b >= kFirstFigure && b <= kLastFigure) || b == kPlotPattern) d.fills.clear();
      b = opcode_table[b - kFirstOpcode](d);
    } else {
      b = d.next();  // stray operand bytes and 0xFB-0xFE are skipped
    }
  }
}
