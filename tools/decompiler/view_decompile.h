// A view resource back to its text-art source (.twv), and to the pixels of its cels.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "compiler/view_model.h"

// The loops and cels of a view as pixels, each cel as its loop shows it; a loop that lists
// the cels of another loop, marked mirrored and oriented for that one, is its mirror; and
// the layout that gives its bytes back. A view whose cels hold more than
// kViewSourceMaxPixels comes back without loops, marked too_large.
ViewModel view_model_of(const std::vector<uint8_t>& view);

// "header B0 B1\n", the line that gives the view's bytes 0 and 1.
std::string view_header_text(const ViewModel& view);

// The view as a .twv source.
std::string view_decompile(const std::vector<uint8_t>& view);
// A view read by view_model_of as a .twv source.
std::string view_text(const ViewModel& view);
