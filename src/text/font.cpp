// The built-in font's 2,048 bytes, read from the glyph art when the program is compiled.
#include "font.h"

#include "font_art.h"
#include "font_parse.h"

namespace {
// Each quarter is read in its own constant evaluation, which keeps every evaluation well
// inside the compilers' step limits.
constexpr FontArt quarter(int first, std::string_view text) {
  FontArt art;
  art.next = first;
  font_art_read(art, text);
  return art;
}

constexpr FontArt kQuarters[] = {quarter(0x00, font_art_quarter(0)), quarter(0x40, font_art_quarter(1)),
                                 quarter(0x80, font_art_quarter(2)), quarter(0xC0, font_art_quarter(3))};

constexpr bool quarters_whole() {
  for (int q = 0; q < 4; ++q)
    if (kQuarters[q].problem || kQuarters[q].next != 0x40 * (q + 1)) return false;
  return true;
}
static_assert(quarters_whole(), "the font art has a malformed or missing glyph (font_test says where)");

constexpr std::array<uint8_t, kFontBytes> join_quarters() {
  std::array<uint8_t, kFontBytes> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = kQuarters[i / (kFontBytes / 4)].bytes[i];
  return out;
}
}  // namespace

constexpr std::array<uint8_t, kFontBytes> font_glyphs = join_quarters();
