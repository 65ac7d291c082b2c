// The built-in 8x8 font: 256 glyphs in code page 437 order.
#pragma once
#include <array>
#include <cstdint>

inline constexpr int kFontGlyphs = 256;
inline constexpr int kGlyphRows = 8;
inline constexpr int kFontBytes = kFontGlyphs * kGlyphRows;  // 2,048

// Glyph n at bytes 8n .. 8n + 7, one byte per pixel row from top to bottom, bit 7 the
// leftmost pixel: row r of character ch is font_glyphs[8 * ch + r].
extern const std::array<uint8_t, kFontBytes> font_glyphs;
