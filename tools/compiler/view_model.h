// A view as its sources describe it: loops of cels given as pixels, mirrored loops, a text.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "compiler/build_error.h"
#include "writer/game_writer.h"

struct SourceText;
struct SourceLine;

struct ViewCel {
  std::vector<std::vector<uint8_t>> pixels;  // rows of colour indices; the transparent one is see-through
  uint8_t transparent = 0;
};

struct ViewLoop {
  std::vector<ViewCel> cels;
  int mirror_of = -1;  // shows that loop's cels flipped (sharing them) instead of its own
  int line = 0;        // where the loop was given, for errors
  int column = 0;      // where the loop it mirrors was given, 0 when unknown
};

struct ViewModel {
  std::vector<ViewLoop> loops;
  std::string description;
  std::array<uint8_t, 2> header{};  // bytes 0 and 1 of the view, which the interpreter does not read
  ViewLayout layout;                // where its tables and cels lie, and how its cels are encoded
  bool too_large = false;           // read from a view whose cels hold too many pixels for a source
};

// More pixels than any view a source should hold: views of more (a damaged view listing
// one large cel in every loop) are kept as bytes.
inline constexpr size_t kViewSourceMaxPixels = size_t(1) << 20;

// "layout interleaved shared-mirror-tables mirror-padding full-runs" (any of the words): the
// view's layout; the line of a view laid out as ours is "".
std::string view_layout_text(const ViewLayout& layout);
// Reads such a line into `layout`; false (with an error) for a word it does not know.
bool view_layout_parse(const SourceText& src, const SourceLine& l, ViewLayout& layout);

// "header B0 B1": the view's bytes 0 and 1; false (with an error) when the line is not that.
bool view_header_parse(const SourceText& src, const SourceLine& l, std::array<uint8_t, 2>& header);

// The view resource, as view_resource writes it: the cels of each loop that is not a mirror,
// in loop order; a mirrored loop lists the cels of the loop it mirrors, which are marked
// mirrored and oriented for that loop. Errors (at the loop's line of `file`) for a mirror
// of a missing or mirrored loop or of a loop past 7, and for cels past 255 x 255.
std::optional<std::vector<uint8_t>> view_build(const std::string& file, const ViewModel& view, BuildErrors& errors);

// view_build in two steps: the cels encoded (with the layout's encoder) and each loop's
// list of them, then the resource laid out from those; a decompiler trying layouts encodes
// once per encoder.
struct ViewParts {
  std::vector<CelSpec> cels;
  std::vector<std::vector<int>> lists;
};
std::optional<ViewParts> view_parts(const std::string& file, const ViewModel& view, BuildErrors& errors);
std::optional<std::vector<uint8_t>> view_place(const std::string& file, const ViewModel& view, const ViewParts& parts,
                                               BuildErrors& errors);
