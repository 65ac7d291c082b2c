// View sources in text art (.twv): one character a pixel, loops and cels by keyword.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "compiler/build_error.h"
#include "compiler/view_model.h"

// Lines ('#' starts a comment):
//   description TEXT        the view's description (once, before the first loop)
//   header B0 B1            bytes 0 and 1 of the view, which the interpreter does not read
//   layout WORDS            where tables and cels lie (interleaved, shared-mirror-tables,
//                           mirror-padding) and how cels are encoded (full-runs)
//   transparent N           the transparent colour of the cels after it (0 to 15; 0 at first)
//   loop                    starts the next loop
//   loop mirror N           the next loop shows loop N's cels mirrored
//   cel                     starts the next cel of the loop; the rows follow
//   ..4f4..                 a row: 0-9 and a-f a colour, '.' see-through
std::optional<ViewModel> view_text_read(const std::string& file, const std::string& text, BuildErrors& errors);
std::optional<std::vector<uint8_t>> view_text_compile(const std::string& file, const std::string& text,
                                                      BuildErrors& errors);

// The colour of a text-art character (0-9, a-f, A-F), or -1.
int art_colour(char c);
