// The font's glyph art: font_art.txt holds one block per code in code page 437 order, a
// header line "// 0xHH name" and 8 rows of 8 pixels ('#' set, '.' clear) for each glyph.
#pragma once
#include <string_view>

inline constexpr std::string_view font_art =
#include "text/font_art.txt"
    ;

// The blocks of the codes 0x40 * q to 0x40 * q + 0x3F, for q from 0 to 3.
constexpr std::string_view font_art_quarter(int q) {
  constexpr std::string_view kStarts[] = {"// 0x00 ", "// 0x40 ", "// 0x80 ", "// 0xC0 "};
  const size_t from = font_art.find(kStarts[q]);
  const size_t to = q == 3 ? font_art.size() : font_art.find(kStarts[q + 1]);
  return font_art.substr(from, to - from);
}
