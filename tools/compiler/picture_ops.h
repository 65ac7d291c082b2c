// The picture opcodes and operand limits shared by the picture source and its inverse.
#pragma once
#include <cstdint>

inline constexpr uint8_t kOpVisual = 0xF0;
inline constexpr uint8_t kOpVisualOff = 0xF1;
inline constexpr uint8_t kOpPriority = 0xF2;
inline constexpr uint8_t kOpPriorityOff = 0xF3;
inline constexpr uint8_t kOpYCorner = 0xF4;
inline constexpr uint8_t kOpXCorner = 0xF5;
inline constexpr uint8_t kOpLine = 0xF6;
inline constexpr uint8_t kOpRelative = 0xF7;
inline constexpr uint8_t kOpFill = 0xF8;
inline constexpr uint8_t kOpPen = 0xF9;
inline constexpr uint8_t kOpPlot = 0xFA;
inline constexpr uint8_t kOpEnd = 0xFF;

inline constexpr int kMaxX = 159, kMaxY = 167;
inline constexpr uint8_t kPenSize = 0x07, kPenSquare = 0x10, kPenSplatter = 0x20;

// A relative step byte: bit 7 left, bits 6-4 the horizontal size, bit 3 up, bits 2-0 the
// vertical size. Left steps go to 6 only: left 7 would be an opcode byte.
inline uint8_t step_byte(int dx, int dy) {
  return uint8_t((dx < 0 ? 0x80 | (-dx << 4) : dx << 4) | (dy < 0 ? 0x08 | -dy : dy));
}
