// The built-in 8x8 font: 256 glyphs in code page 437 order.
#pragma once
#include <array>
#include <cstdint>

// Glyph n is bytes 8n .. 8n + 7, one byte per pixel row from top to bottom, bit 7 leftmost.
extern const std::array<uint8_t, 2048> font_glyphs;
