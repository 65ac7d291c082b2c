// Pictures from images: a visual image and an optional priority image turned into lines and fills.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "compiler/build_error.h"

// Picture data that draws `visual` (160 x 168 colour indices, rows top first) and, when
// given, `priority` (the same for priorities) over a cleared picture, exactly: every area
// of one colour that no white (or, on the priority image, no priority 4) touches and that
// borders no other such area is filled from one seed; every other pixel is drawn as part
// of a horizontal run of its colour.
std::vector<uint8_t> picture_from_images(const std::vector<uint8_t>& visual, const std::vector<uint8_t>* priority);

// The picture of picture/N.png and, when `priority_path` is not empty, picture/N.pri.png:
// both 160 x 168, every pixel one of the 16 palette colours.
std::optional<std::vector<uint8_t>> picture_png_compile(const std::string& visual_path,
                                                        const std::string& priority_path, BuildErrors& errors);
