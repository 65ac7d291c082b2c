// Compiles a text-art view source into a view resource.
#include "compiler/view_source.h"

#include "compiler/source_text.h"

// Reads a view drawn as text, one character a pixel, into a ViewModel and has view_build encode
// it. view_text_read goes through the lines once, and the first word of each decides what it is; a
// line that matches no keyword inside a cel is a row of pixels, for which art_colour gives the
// values. The state carried from line to line is the current transparent colour and whether a cel
// is open or was refused. Reading goes on after an error, but a model is returned only when the
// whole text gave none.
int art_colour(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<ViewModel> view_text_read(const std::string& file, const std::string& text, BuildErrors& errors) {
  const SourceText src = source_text(file, text, errors);
  const size_t before = errors.size();
  ViewModel view;
  // Stays in force across cels and loops until the next transparent line. A cel copies it when it
  // starts, so a later change leaves that cel alone.
  uint8_t transparent = 0;
  bool in_cel = false;
  bool cel_refused = false;  // the rows of a refused cel are skipped: one error for the cel, not one a row
  for (const SourceLine& l : src.lines) {
    if (l.tokens.empty()) continue;
    const SourceToken& w = l.tokens[0];
    const size_t n = l.tokens.size();
    // Keywords are tested before rows and cannot hide one, since each contains a letter that is
    // not a pixel.
    if (w.text == "description") {
      if (!view.loops.empty() || !view.description.empty()) {
        src.error(l, w, "the description comes once, before the first loop");
        continue;
      }
      // Uses the raw line because tokens would drop repeated spaces and text after a #.
      const size_t from = l.text.find_first_not_of(" \t", size_t(w.column - 1) + w.text.size());
      view.description = from == std::string::npos ? "" : l.text.substr(from);
      while (!view.description.empty() && view.description.back() == ' ') view.description.pop_back();
      view.description = text_unquote(view.description);
    } else if (w.text == "header" && !in_cel) {
      view_header_parse(src, l, view.header);
    } else if (w.text == "layout" && !in_cel) {
      view_layout_parse(src, l, view.layout);
    } else if (w.text == "transparent") {
      if (n != 2) src.error(l, w, "expected \"transparent N\"");
      else if (auto t = token_number(src, l, l.tokens[1], 0, 15, "a transparent colour")) transparent = uint8_t(*t);
    } else if (w.text == "loop") {
      view.loops.push_back({{}, -1, l.number});
      // A new loop closes the open cel and ends the skipping of a refused one, so rows before its
      // first cel are reported again.
      in_cel = cel_refused = false;
      if (n == 1) continue;
      if (n != 3 || l.tokens[1].text != "mirror") src.error(l, l.tokens[1], "expected \"loop\" or \"loop mirror N\"");
      else if (auto m = token_number(src, l, l.tokens[2], 0, 254, "the loop it mirrors")) {
        // Only the number is stored; the loop may come later in the text, so view_parts checks it
        // once all loops are known. The line and column kept here let that error point at this
        // number.
        view.loops.back().mirror_of = *m;
        view.loops.back().column = l.tokens[2].column;
      }
    } else if (w.text == "cel") {
      // Guards the use of loops.back() below and keeps mirrored loops without cels of their own.
      if (view.loops.empty() || view.loops.back().mirror_of >= 0) {
        src.error(l, w, view.loops.empty() ? "expected \"loop\" before the first cel" : "a mirrored loop has no cels of its own");
        cel_refused = true;
        continue;
      }
      if (n > 1) src.error(l, l.tokens[1], "unexpected \"" + l.tokens[1].text + "\" after cel");
      view.loops.back().cels.push_back({{}, transparent});
      in_cel = true;
    } else if (cel_refused) {
      continue;
    } else if (!in_cel) {
      src.error(l, w, "expected description, header, layout, transparent, loop or cel, found \"" + w.text + "\"");
    } else if (n > 1) {
      src.error(l, l.tokens[1], "a row of a cel is one word of pixels");
    } else {
      ViewCel& cel = view.loops.back().cels.back();
      std::vector<uint8_t> row;
      for (size_t i = 0; i < w.text.size(); ++i) {
        // A dot takes the colour of the cel, not the current setting: in a cel started under
        // "transparent 5", the row 1.2 becomes 1, 5, 2.
        const int c = w.text[i] == '.' ? cel.transparent : art_colour(w.text[i]);
        if (c < 0) {
          src.error(l.number, w.column + int(i), std::string("expected a pixel (0-9, a-f or .), found '") + w.text[i] + "'");
          // One error for the row is enough. The short row is still added, but the error keeps the
          // model from being returned.
          break;
        }
        row.push_back(uint8_t(c));
      }
      if (row.size() > 255) src.error(l, w, "a cel is at most 255 pixels wide");
      // True only when the 256th row arrives; later rows find a larger size, so the error appears
      // once for the cel.
      if (cel.pixels.size() == 255) src.error(l, w, "a cel is at most 255 rows high");
      cel.pixels.push_back(std::move(row));
    }
  }
  if (errors.size() != before) return std::nullopt;
  return view;
}

std::optional<std::vector<uint8_t>> view_text_compile(const std::string& file, const std::string& text,
                                                      BuildErrors& errors) {
  // Nothing is encoded unless the text was read without errors, so view_build works on complete
  // cels only.
  std::optional<ViewModel> view = view_text_read(file, text, errors);
  if (!view) return std::nullopt;
  return view_build(file, *view, errors);
}
