// Reads the font's 8x8 art ('#' set, '.' clear) into glyph bytes, at compile time or run time.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "font.h"

// The art is a sequence of blocks, one per glyph, in code order:
//   // 0x41 capital A            a header line naming the code point (two hex digits)
//   .#####..                     then exactly 8 rows of exactly 8 pixels
// Empty lines between blocks are allowed; nothing else is.
struct FontArt {
  std::array<uint8_t, kFontBytes> bytes{};  // the glyphs read so far, at their own codes
  int next = 0;                             // the code the next block must name
  int line = 0;                             // where reading stopped (1-based), on an error
  const char* problem = nullptr;            // nullptr when every block read is well formed
};

namespace font_parse_detail {
constexpr int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The code point of a header line, or -1 if the line is not a header.
constexpr int header_code(std::string_view s) {
  if (s.size() < 7 || s.substr(0, 5) != "// 0x") return -1;
  const int hi = hex_digit(s[5]), lo = hex_digit(s[6]);
  if (hi < 0 || lo < 0 || (s.size() > 7 && s[7] != ' ')) return -1;
  return hi * 16 + lo;
}
}  // namespace font_parse_detail

// Reads the blocks of `text` into `art`, continuing from art.next; stops at the first fault.
constexpr void font_art_read(FontArt& art, std::string_view text) {
  using namespace font_parse_detail;
  int row = kGlyphRows;  // rows still to read of the current glyph; 8 = between glyphs
  int line = 0;
  for (size_t pos = 0; pos <= text.size() && !art.problem;) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view s = text.substr(pos, end - pos);
    pos = end + 1;
    ++line;
    if (row == kGlyphRows) {  // between glyphs: a header or an empty line
      if (s.empty()) continue;
      const int code = header_code(s);
      if (code < 0) art.problem = "a glyph header \"// 0xHH name\" was expected";
      else if (code != art.next || art.next >= kFontGlyphs) art.problem = "glyph out of order";
      else row = 0;
      continue;
    }
    if (s.size() != 8) {
      art.problem = "a pixel row is not 8 pixels wide";
      continue;
    }
    uint8_t bits = 0;
    for (char c : s) {
      if (c != '#' && c != '.') art.problem = "a pixel is neither '#' nor '.'";
      bits = uint8_t(bits << 1 | (c == '#'));
    }
    art.bytes[size_t(kGlyphRows * art.next + row)] = bits;
    if (++row == kGlyphRows) ++art.next;
  }
  if (!art.problem && row != kGlyphRows) art.problem = "the last glyph has fewer than 8 rows";
  if (art.problem) art.line = line;
}
