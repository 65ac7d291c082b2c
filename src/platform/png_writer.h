// PNG output of 16-bit RGB565 screens and 8-bit RGB images (screenshots, tools).
#pragma once
#include <cstdint>
#include <string>

// Writes an RGB565 image, expanding each channel to 8 bits by bit replication, so that
// full intensity stays full (31 -> 255, 63 -> 255). `pitch_words` is the row length in
// 16-bit words. The file holds no time stamp: the same pixels give the same bytes.
bool png_write_rgb565(const std::string& path, const uint16_t* pixels, int width, int height,
                      int pitch_words);

// Writes packed 8-bit RGB triples, `width` * 3 bytes per row.
bool png_write_rgb(const std::string& path, const uint8_t* rgb, int width, int height);

// One RGB565 word as 8-bit red, green and blue.
inline void rgb565_expand(uint16_t c, uint8_t& r, uint8_t& g, uint8_t& b) {
  unsigned r5 = c >> 11, g6 = (c >> 5) & 0x3F, b5 = c & 0x1F;
  r = uint8_t(r5 << 3 | r5 >> 2);
  g = uint8_t(g6 << 2 | g6 >> 4);
  b = uint8_t(b5 << 3 | b5 >> 2);
}
