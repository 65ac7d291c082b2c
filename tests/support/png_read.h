// Reads a PNG file back as 8-bit RGB, for tests that check written images.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width x height pixels of three bytes, rows top first
  std::array<uint8_t, 3> at(int x, int y) const {
    const size_t i = size_t(3 * (y * width + x));
    return {rgb.at(i), rgb.at(i + 1), rgb.at(i + 2)};
  }
};

// The image in the file; an empty one (0 x 0) when the file is missing or not a whole PNG.
PngImage png_read(const std::string& path);
