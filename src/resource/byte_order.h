// Unsigned 16-bit byte-order routines used by every file format.
#pragma once
#include <cstdint>

inline uint16_t u16_le_read(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint16_t u16_be_read(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
inline void u16_le_write(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
inline void u16_be_write(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v >> 8);
  p[1] = uint8_t(v);
}
