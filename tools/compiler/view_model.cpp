// A view as its sources describe it: loops of cels given as pixels, mirrored loops, a text.
#include "compiler/view_model.h"

#include <algorithm>
#include <iterator>

#include "compiler/source_text.h"
#include "writer/game_writer.h"

// Parses the header and layout lines that view sources share, and turns a ViewModel into the bytes
// of a view resource. view_build runs the two steps in order: view_parts checks the mirrors and
// encodes the cels, then view_place lays out the resource from the result. Problems go to the
// shared error list, and a step that fails returns nothing. WriterError exceptions from the writer
// are caught here and become errors too, so callers have one way to learn of a failure.
bool view_header_parse(const SourceText& src, const SourceLine& l, std::array<uint8_t, 2>& header) {
  if (l.tokens.size() != 3) {
    src.error(l, l.tokens[0], "expected \"header B0 B1\": bytes 0 and 1 of the view");
    return false;
  }
  // Byte 0 may already be stored when byte 1 turns out bad, so the header is complete only on
  // true.
  for (size_t b = 0; b < 2; ++b) {
    const std::optional<int> v = token_number(src, l, l.tokens[b + 1], 0, 255, "a byte");
    if (!v) return false;
    header[b] = uint8_t(*v);
  }
  return true;
}

namespace {
// Ties each word to the flag it sets, so view_layout_text and view_layout_parse work from one
// table and stay in step.
struct LayoutWord {
  const char* word;
  bool ViewLayout::*flag;
};
constexpr LayoutWord kLayoutWords[] = {
    {"interleaved", &ViewLayout::interleaved},
    {"shared-mirror-tables", &ViewLayout::shared_mirror_tables},
    {"mirror-padding", &ViewLayout::mirror_padding},
    {"full-runs", &ViewLayout::full_runs},
};
}  // namespace

// The first flag that is set brings the leading "layout" with it: interleaved and full_runs give
// "layout interleaved full-runs" and a line break.
std::string view_layout_text(const ViewLayout& layout) {
  std::string out;
  for (const LayoutWord& w : kLayoutWords)
    if (layout.*w.flag) out += std::string(out.empty() ? "layout" : "") + " " + w.word;
  return out.empty() ? out : out + "\n";
}

// Starts at token 1, as token 0 is the keyword. Flags are only ever set, so several layout lines
// add up, and words before an unknown one have already taken effect.
bool view_layout_parse(const SourceText& src, const SourceLine& l, ViewLayout& layout) {
  for (size_t i = 1; i < l.tokens.size(); ++i) {
    const LayoutWord* w = std::find_if(std::begin(kLayoutWords), std::end(kLayoutWords),
                                       [&](const LayoutWord& k) { return l.tokens[i].text == k.word; });
    if (w == std::end(kLayoutWords)) {
      src.error(l, l.tokens[i], "expected interleaved, shared-mirror-tables, mirror-padding or full-runs, found \"" +
                                    l.tokens[i].text + "\"");
      return false;
    }
    layout.*w->flag = true;
  }
  return true;
}

std::optional<ViewParts> view_parts(const std::string& file, const ViewModel& view, BuildErrors& errors) {
  // The list may hold errors from earlier work, so success is judged by whether it grew.
  const size_t before = errors.size();
  const std::vector<ViewLoop>& loops = view.loops;
  if (loops.size() > 255) errors.push_back({file, 0, 0, "a view holds at most 255 loops"});
  std::vector<bool> mirrored(loops.size(), false);
  for (size_t l = 0; l < loops.size(); ++l) {
    const int m = loops[l].mirror_of;
    if (m < 0) continue;
    auto err = [&](const std::string& why) { errors.push_back({file, loops[l].line, loops[l].column, why}); };
    // The order matters: the range test comes before loops is indexed with m, and the test for a
    // self-mirror comes before the one for a mirror of a mirror, which it would also match.
    if (size_t(m) >= loops.size()) err("loop " + std::to_string(l) + " mirrors loop " + std::to_string(m) + ", which is not there");
    else if (size_t(m) == l) err("loop " + std::to_string(l) + " cannot mirror itself: it needs another loop's number");
    else if (loops[size_t(m)].mirror_of >= 0) err("loop " + std::to_string(l) + " mirrors loop " + std::to_string(m) + ", itself a mirror");
    else if (m > 7) err("only loops 0 to 7 can be mirrored (a cel records its loop in 3 bits)");
    else mirrored[size_t(m)] = true;
  }
  // Past this point each mirror names an existing loop from 0 to 7 that has its own cels.
  if (errors.size() != before) return std::nullopt;
  ViewParts parts;
  parts.lists.resize(loops.size());
  try {
    for (size_t l = 0; l < loops.size(); ++l) {
      if (loops[l].mirror_of >= 0) continue;
      for (const ViewCel& c : loops[l].cels) {
        CelSpec spec = cel_from_pixels(c.pixels, c.transparent, view.layout.full_runs);
        // Bit 7 marks the cel as mirrored, bits 4 to 6 hold the loop it is drawn for, and the low
        // bits its transparent colour: loop 2 with colour 5 gives 0xA5. The shift fits because a
        // mirrored loop is at most 7.
        if (mirrored[l]) spec.attr = uint8_t(0x80 | (l << 4) | c.transparent);
        // Lists hold indices into the one cels vector, numbered across loops: after a loop of
        // three cels the next one starts at 3.
        parts.lists[l].push_back(int(parts.cels.size()));
        parts.cels.push_back(std::move(spec));
      }
    }
  } catch (const WriterError& e) {
    errors.push_back({file, 0, 0, e.what()});
    return std::nullopt;
  }
  // A second pass, because a mirror may come before the loop it shows, whose list is complete only
  // now. The indices are copied, so the cels are shared.
  for (size_t l = 0; l < loops.size(); ++l)
    if (loops[l].mirror_of >= 0) parts.lists[l] = parts.lists[size_t(loops[l].mirror_of)];
  return parts;
}

// Changes nothing in parts, so the same encoded cels can be placed again under another layout that
// has the same full_runs setting.
std::optional<std::vector<uint8_t>> view_place(const std::string& file, const ViewModel& view, const ViewParts& parts,
                                               BuildErrors& errors) {
  try {
    return view_resource(parts.cels, parts.lists, view.description, view.header, view.layout);
  } catch (const WriterError& e) {
    errors.push_back({file, 0, 0, e.what()});
    return std::nullopt;
  }
}

std::optional<std::vector<uint8_t>> view_build(const std::string& file, const ViewModel& view, BuildErrors& errors) {
  const std::optional<ViewParts> parts = view_parts(file, view, errors);
  if (!parts) return std::nullopt;
  return view_place(file, view, *parts, errors);
}
