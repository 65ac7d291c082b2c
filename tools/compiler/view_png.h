// Views from PNG sheets: one band of cels per loop on a frame colour, and a small side file.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "compiler/build_error.h"

// The view of view/N.png and, when `side_path` is not empty, view/N.txt.
//
// The sheet: the top-left pixel gives the frame colour, which must not be a palette colour.
// Each band of rows holding other pixels is a loop, top to bottom; in a band, each run of
// columns holding other pixels is a cel, left to right, and the cel is the smallest box
// around them. Inside a cel: palette colours are pixels; the frame colour, (255, 0, 255)
// and pixels with alpha below 128 are see-through (use one of the last two for see-through
// rows at a cel's top or bottom, which the frame colour would cut off). A cel's transparent
// colour is the side file's, else the lowest colour the cel does not use.
//
// The side file: "description TEXT", "header B0 B1" (bytes 0 and 1 of the view), "layout
// WORDS" (where the view's tables and cels lie, as view_layout_text writes it),
// "transparent N" (0 to 15, for every cel) and
// "mirror A B" (loop A shows loop B's cels mirrored and has no band of its own; the bands
// go to the other loops in order).
std::optional<std::vector<uint8_t>> view_png_compile(const std::string& png_path, const std::string& side_path,
                                                     BuildErrors& errors);
