// Views from PNG sheets: one band of cels per loop on a frame colour, and a small side file.
#include "compiler/view_png.h"

#include <cstring>

#include "compiler/png_input.h"
#include "compiler/source_text.h"
#include "compiler/view_model.h"

namespace {

// Compiles a PNG sheet and its optional side file into a view resource. side_read collects the
// settings first, as the transparent colour is needed while cels are read. The sheet is then cut
// by runs, first into bands of rows and then into columns within each band, and cel_read turns
// each trimmed box into colour indices. Last, the mirrors take their loop numbers, the bands fill
// the loops left over in order, and view_build does the encoding. Errors are gathered within a
// stage and checked before the next one starts.
struct Side {
  std::string description;
  std::array<uint8_t, 2> header{};
  ViewLayout layout;
  int transparent = -1;
  std::vector<std::pair<int, int>> mirrors;  // loop, the loop it mirrors
  std::vector<int> lines;                    // where each mirror was given
};

// Reads on after a bad line so that one run reports as many errors as it can; the results of the
// line parsers are ignored because the growth of the error list decides the outcome.
bool side_read(const std::string& path, Side& side, BuildErrors& errors) {
  std::string text;
  if (!file_read_text(path, text, errors)) return false;
  const SourceText src = source_text(path, text, errors);
  const size_t before = errors.size();
  for (const SourceLine& l : src.lines) {
    if (l.tokens.empty()) continue;
    const SourceToken& w = l.tokens[0];
    if (w.text == "description") {
      // Taken from the raw line, not the tokens, which would lose runs of spaces and anything
      // after a #. The search starts just past the keyword.
      const size_t from = l.text.find_first_not_of(" \t", size_t(w.column - 1) + w.text.size());
      side.description = from == std::string::npos ? "" : l.text.substr(from);
      while (!side.description.empty() && side.description.back() == ' ') side.description.pop_back();
      side.description = text_unquote(side.description);
    } else if (w.text == "header") {
      view_header_parse(src, l, side.header);
    } else if (w.text == "layout") {
      view_layout_parse(src, l, side.layout);
    } else if (w.text == "transparent" && l.tokens.size() == 2) {
      if (auto t = token_number(src, l, l.tokens[1], 0, 15, "a transparent colour")) side.transparent = *t;
    } else if (w.text == "mirror" && l.tokens.size() == 3) {
      auto a = token_number(src, l, l.tokens[1], 0, 254, "the mirrored loop");
      auto b = token_number(src, l, l.tokens[2], 0, 254, "the loop it mirrors");
      // Both vectors grow together, so lines[i] belongs to mirrors[i].
      if (a && b) side.mirrors.emplace_back(*a, *b), side.lines.push_back(l.number);
    } else {
      src.error(l, w, "expected \"description TEXT\", \"header B0 B1\", \"layout ...\", \"transparent N\" or \"mirror A B\"");
    }
  }
  return errors.size() == before;
}

// Holds a reference to the image, which must outlive it. Boxes are half-open: x1 and y1 are not
// included.
struct Sheet {
  const RgbaImage& img;
  uint8_t frame[4];
  bool is_frame(int x, int y) const {
    const uint8_t* p = img.at(x, y);
    // Fully transparent pixels match whatever their colour bytes hold; otherwise all four channels
    // must be equal.
    return (p[3] == 0 && frame[3] == 0) || std::memcmp(p, frame, 4) == 0;
  }
  bool any(int x0, int x1, int y0, int y1) const {  // a non-frame pixel in the box
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!is_frame(x, y)) return true;
    return false;
  }
};

// Maximal runs [a, b) of 0..n where `used` holds.
template <class F>
std::vector<std::pair<int, int>> runs(int n, F used) {
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < n;) {
    if (!used(i)) {
      ++i;
      continue;
    }
    // The inner loop stops at the first unused index: with 2, 3, 4 and 7 used out of 9, the result
    // is [2, 5) and [7, 8).
    int j = i;
    while (j < n && used(j)) ++j;
    out.emplace_back(i, j);
    i = j;
  }
  return out;
}

// Outside the range 0 to 15, so see-through pixels stay apart from real colours until the cel's
// transparent colour is known.
constexpr int kSeeThrough = -1;

// Works in two passes: the first classifies the pixels and notes the colours in use, the second
// replaces the see-through ones with the transparent colour, which can be chosen only after the
// whole box has been read.
bool cel_read(const Sheet& s, int x0, int x1, int y0, int y1, int side_t, const std::string& file,
              ViewCel& cel, BuildErrors& errors) {
  std::vector<std::vector<int>> px(size_t(y1 - y0), std::vector<int>(size_t(x1 - x0)));
  bool used[16] = {};
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = s.img.at(x, y);
      int c = palette_index(p);
      // Comes before the palette test, so a nearly transparent pixel is see-through even when its
      // colour is in the palette, and the frame colour is not reported as an unknown one.
      if (s.is_frame(x, y) || p[3] < 128 || (p[0] == 255 && p[1] == 0 && p[2] == 255)) {
        c = kSeeThrough;
      } else if (c < 0) {
        errors.push_back(pixel_error(file, x, y, "not a palette colour, the frame colour or see-through"));
        return false;
      } else {
        used[c] = true;
      }
      px[size_t(y - y0)][size_t(x - x0)] = c;
    }
  // A colour from the side file is taken as it is, and pixels drawn in it become see-through too.
  // Otherwise the lowest unused one wins: a cel using 0, 1 and 3 gets 2.
  int t = side_t;
  for (int c = 0; t < 0 && c < 16; ++c)
    if (!used[c]) t = c;
  if (t < 0) {
    errors.push_back(pixel_error(file, x0, y0, "this cel uses all 16 colours, so none is left to be see-through"));
    return false;
  }
  cel.transparent = uint8_t(t);
  for (const auto& row : px) {
    cel.pixels.emplace_back();
    for (int c : row) cel.pixels.back().push_back(uint8_t(c == kSeeThrough ? t : c));
  }
  return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> view_png_compile(const std::string& png_path, const std::string& side_path,
                                                     BuildErrors& errors) {
  Side side;
  if (!side_path.empty() && !side_read(side_path, side, errors)) return std::nullopt;
  RgbaImage img;
  if (!png_load(png_path, img, errors)) return std::nullopt;
  // Must come before the top-left pixel is read below.
  if (img.width == 0 || img.height == 0) return errors.push_back({png_path, 0, 0, "is empty"}), std::nullopt;
  Sheet s{img, {}};
  std::memcpy(s.frame, img.at(0, 0), 4);
  // A palette colour as frame would make cel pixels of that colour look like gaps. With alpha
  // below 128 the pixel counts as see-through, so its colour does not matter.
  if (s.frame[3] >= 128 && palette_index(s.frame) >= 0) {
    errors.push_back(pixel_error(png_path, 0, 0, "the top-left pixel gives the frame colour between cels; it must "
                                                 "not be a palette colour"));
    return std::nullopt;
  }
  std::vector<std::vector<ViewCel>> bands;
  const size_t before = errors.size();
  // A row belongs to a band when it has a pixel other than the frame, so a single full row of
  // frame colour separates two loops.
  for (const auto& band_rows : runs(img.height, [&](int y) { return s.any(0, img.width, y, y + 1); })) {
    const int y0 = band_rows.first, y1 = band_rows.second;  // plain names: lambdas capture them
    bands.emplace_back();
    for (auto [x0, x1] : runs(img.width, [&](int x) { return s.any(x, x + 1, y0, y1); })) {
      // The band can be taller than this cel, so frame rows are trimmed from both ends. The loops
      // end because each column of the run holds a pixel that is not frame.
      int top = y0, bottom = y1;
      while (!s.any(x0, x1, top, top + 1)) ++top;
      while (!s.any(x0, x1, bottom - 1, bottom)) --bottom;
      if (x1 - x0 > 255 || bottom - top > 255) {
        errors.push_back(pixel_error(png_path, x0, top, "a cel is at most 255 x 255 pixels"));
        // Goes on to the next cel so that each oversized one is reported.
        continue;
      }
      ViewCel cel;
      if (cel_read(s, x0, x1, top, bottom, side.transparent, png_path, cel, errors)) bands.back().push_back(std::move(cel));
    }
  }
  if (errors.size() != before) return std::nullopt;
  ViewModel view;
  view.description = side.description;
  view.header = side.header;
  view.layout = side.layout;
  // Each mirror line adds a loop without a band: two bands and "mirror 1 0" make three loops.
  view.loops.resize(bands.size() + side.mirrors.size());
  std::vector<bool> is_mirror(view.loops.size(), false);
  for (size_t i = 0; i < side.mirrors.size(); ++i) {
    const auto [a, b] = side.mirrors[i];
    // Refusing numbers out of range and repeats means that each accepted mirror takes a different
    // loop, which the handing out of bands below relies on. The target loop is checked later, in
    // view_parts.
    if (size_t(a) >= view.loops.size() || is_mirror[size_t(a)]) {
      errors.push_back({side_path, side.lines[i], 0, "loop " + std::to_string(a) + (size_t(a) >= view.loops.size()
          ? " is past the last loop (" + std::to_string(view.loops.size()) + " loops: the bands and the mirrors)"
          : " is already a mirror")});
      continue;
    }
    is_mirror[size_t(a)] = true;
    view.loops[size_t(a)].mirror_of = b;
    view.loops[size_t(a)].line = side.lines[i];
  }
  if (errors.size() != before) return std::nullopt;
  // Exactly as many loops are left as there are bands, so the index stays in range. With two bands
  // and "mirror 1 0", band 0 goes to loop 0 and band 1 to loop 2.
  size_t band = 0;
  for (size_t l = 0; l < view.loops.size(); ++l)
    if (!is_mirror[l]) view.loops[l].cels = std::move(bands[band++]);
  // Mirror errors carry side file line numbers, so that file is named when there is one.
  return view_build(side_path.empty() ? png_path : side_path, view, errors);
}
