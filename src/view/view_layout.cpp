// The layout of a view resource, read in place; every read is checked against the buffer.
#include <cstring>

#include "view/view.h"

namespace {
// Reads loop and cel headers and pixel rows straight from a view's bytes, a byte outside the
// buffer counting as 0. Loop offsets count from the start of the view and cel offsets from their
// loop; view_loop and loop_cel turn them into references that the other readers follow.
uint8_t byte_at(const ViewEntry& v, uint32_t off) { return off < v.data.size() ? v.data[off] : 0; }

uint16_t u16_at(const ViewEntry& v, uint32_t off) {
  return uint16_t(byte_at(v, off) | (byte_at(v, off + 1) << 8));
}
}  // namespace

uint8_t view_loop_count(const ViewEntry& v) { return byte_at(v, 2); }

// The offset table starts at byte 5, two bytes an entry, low byte first: loop 2 is read from bytes
// 9 and 10.
ViewRef view_loop(ViewEntry& v, uint8_t i) { return {&v, u16_at(v, 5 + 2u * i)}; }

uint8_t loop_cel_count(ViewRef loop) { return loop ? byte_at(*loop.view, loop.off) : 0; }

ViewRef loop_cel(ViewRef loop, uint8_t j) {
  if (!loop) return {};
  return {loop.view, loop.off + u16_at(*loop.view, loop.off + 1 + 2u * j)};
}

CelHeader cel_header(ViewRef cel) {
  if (!cel) return {};
  const ViewEntry& v = *cel.view;
  return {byte_at(v, cel.off), byte_at(v, cel.off + 1), byte_at(v, cel.off + 2)};
}

std::span<const uint8_t> cel_rows(ViewRef cel) {
  if (!cel) return {};
  const ViewEntry& v = *cel.view;
  // Rows moved out by mirroring take precedence, as the buffer does not hold the present ones
  // then.
  if (!v.cel_rows.empty()) {
    auto it = v.cel_rows.find(cel.off);
    if (it != v.cel_rows.end() && it->second.moved)
      return it->second.flips[size_t(it->second.current)].to;
  }
  // Widened before adding, so a large offset cannot wrap round and pass the size test.
  uint64_t start = uint64_t(cel.off) + 3;
  if (start >= v.data.size()) return {};
  return std::span<const uint8_t>(v.data).subspan(size_t(start));
}

size_t rows_length(std::span<const uint8_t> rows, int h) {
  size_t pos = 0;
  for (int r = 0; r < h && pos < rows.size(); ++r) {
    while (pos < rows.size() && rows[pos] != 0) ++pos;
    if (pos < rows.size()) ++pos;  // the row's end byte
  }
  return pos;
}

bool rows_complete(std::span<const uint8_t> rows, int h) {
  size_t pos = 0;
  for (int r = 0; r < h; ++r) {
    while (pos < rows.size() && rows[pos] != 0) ++pos;
    // Bytes 5, 0, 7 with h 2 fail here for want of a second end byte, though rows_length counts
    // all 3.
    if (pos == rows.size()) return false;
    ++pos;
  }
  return true;
}

bool rows_start_with(std::span<const uint8_t> rows, std::span<const uint8_t> kept, bool complete) {
  if (complete ? rows.size() < kept.size() : rows.size() != kept.size()) return false;
  return kept.empty() || std::memcmp(rows.data(), kept.data(), kept.size()) == 0;
}
