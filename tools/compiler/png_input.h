// PNG images read for the compiler, and their pixels matched to the 16-colour palette.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "compiler/build_error.h"

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows top first, 4 bytes a pixel
  const uint8_t* at(int x, int y) const { return &rgba[size_t(4 * (y * width + x))]; }
};

// Any PNG, converted to 8-bit RGBA; false with an error naming the file when it cannot be read.
bool png_load(const std::string& path, RgbaImage& out, BuildErrors& errors);

// How far each of red, green and blue may lie from a palette colour and still be it: room
// for the usual values of the 16 colours in paint programs.
inline constexpr int kColourSlack = 24;

// The palette index of a colour, or -1 when it is none of the 16.
int palette_index(const uint8_t* rgb);

// An error for pixel (x, y) of an image: line y + 1, column x + 1.
BuildError pixel_error(const std::string& file, int x, int y, const std::string& message);
