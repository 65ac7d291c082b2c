// Picture sources (.twp): drawing programs written one opcode a line, compiled to picture data.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "compiler/build_error.h"

// Lines (X 0..159, Y 0..167, '#' starts a comment):
//   visual C | visual off | priority P | priority off        (C, P 0..15)
//   xcorner X Y X Y X ... | ycorner X Y Y X Y ...            corner lines from a point
//   line X Y X Y ...                                          absolute lines from a point
//   relative X Y DX DY DX DY ...                              steps DX -6..7, DY -7..7
//   fill X Y X Y ...
//   pen solid|splatter circle|square SIZE                     SIZE 0..7
//   plot X Y ... (solid pen) | plot T X Y ... (splatter pen, texture T 0..239)
//   bytes B B ...                                             raw data bytes 0..255
// The data ends with 0xFF, added after the last line.
std::optional<std::vector<uint8_t>> picture_compile(const std::string& file, const std::string& text,
                                                    BuildErrors& errors);
