// Reads a PNG file back as 8-bit RGB, for tests that check the images the programs write.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Image {
  int w = 0, h = 0;  // 0 x 0 when the file cannot be read
  std::vector<uint8_t> rgb;
  std::array<uint8_t, 3> at(int x, int y) const {
    const size_t i = size_t(3 * (y * w + x));
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Image png_read(const std::string& path);
