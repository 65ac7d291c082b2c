// A view resource back to its text-art source (.twv), and to the pixels of its cels.
#include "decompiler/view_decompile.h"

#include "compiler/source_text.h"
#include "resource/byte_order.h"
#include "view/view.h"

namespace {

// Reads a view into a model of loops and cels, and writes that model as text art. view_model_of
// gathers the cel offsets of each loop, uses them to tell mirrors from loops with their own cels,
// and has cel_pixels unpack the latter. It then tries layouts until one rebuilds the input bytes.
// view_text prints the finished model, so the layout must be settled before it runs.
std::vector<std::vector<uint8_t>> cel_pixels(ViewRef cel, uint8_t loop) {
  const CelHeader hd = cel_header(cel);
  const uint8_t t = hd.attr & 0x0F;
  std::span<const uint8_t> stored = cel_rows(cel);
  std::vector<uint8_t> flipped;
  if ((hd.attr & 0x80) && ((hd.attr >> 4) & 7) != loop) {
    flipped = rows_flip(stored, hd.h, hd.w, t);
    stored = flipped;
  }
  std::vector<std::vector<uint8_t>> px(hd.h, std::vector<uint8_t>(hd.w, t));
  size_t pos = 0;
  // A zero byte ends a row and the outer step passes over it. Each other byte is a run, colour
  // high and length low: 0x53 is three pixels of colour 5. Runs past the width are dropped, and
  // short rows keep the transparent fill.
  for (int y = 0; y < hd.h && pos < stored.size(); ++y, ++pos)
    for (int x = 0; pos < stored.size() && stored[pos] != 0; ++pos)
      for (int i = 0; i < (stored[pos] & 0x0F); ++i, ++x)
        if (x < hd.w) px[size_t(y)][size_t(x)] = stored[pos] >> 4;
  return px;
}

std::vector<size_t> cel_offsets(ViewRef loop) {
  std::vector<size_t> out;
  for (unsigned j = 0; j < loop_cel_count(loop); ++j) out.push_back(loop_cel(loop, uint8_t(j)).off);
  return out;
}

}  // namespace

ViewModel view_model_of(const std::vector<uint8_t>& bytes) {
  ViewEntry v;
  v.data = bytes;
  ViewModel out;
  if (bytes.size() >= 2) out.header = {bytes[0], bytes[1]};
  // Bytes 3 and 4 hold the description's offset, zero for none. The text stops at a NUL or at the
  // end of the data.
  if (bytes.size() >= 5)
    if (size_t at = u16_le_read(&bytes[3]); at)
      for (; at < bytes.size() && bytes[at]; ++at) out.description += char(bytes[at]);
  const unsigned count = view_loop_count(v);
  size_t pixels = 0;
  std::vector<std::vector<size_t>> lists;
  // All lists are gathered first because a loop may mirror one that comes after it.
  for (unsigned l = 0; l < count; ++l) lists.push_back(cel_offsets(view_loop(v, uint8_t(l))));
  for (unsigned l = 0; l < count; ++l) {
    ViewRef loop = view_loop(v, uint8_t(l));
    ViewLoop vl;
    if (!lists[l].empty()) {
      const uint8_t attr = cel_header(loop_cel(loop, 0)).attr;
      const unsigned k = (attr >> 4) & 7;
      // The loop named cannot be a mirror itself: it shares the same first cel, whose attribute
      // names that very loop, so k != l fails there.
      bool mirror = (attr & 0x80) && k != l && k < count && lists[k] == lists[l];
      // One cel with another flag or loop number makes this an ordinary loop, since a mirror line
      // speaks for all its cels.
      for (unsigned j = 0; mirror && j < lists[l].size(); ++j)
        mirror = (cel_header(loop_cel(loop, uint8_t(j))).attr & 0xF0) == (attr & 0xF0);
      if (mirror) vl.mirror_of = int(k);
    }
    if (vl.mirror_of < 0)
      for (unsigned j = 0; j < lists[l].size(); ++j) {
        ViewRef cel = loop_cel(loop, uint8_t(j));
        const CelHeader hd = cel_header(cel);
        // Counted before the cel is unpacked, so the limit also bounds the memory used.
        pixels += size_t(hd.w) * hd.h;
        if (pixels > kViewSourceMaxPixels) {  // a damaged view listing one large cel again and again
          out.too_large = true;
          out.loops.clear();
          return out;
        }
        vl.cels.push_back({cel_pixels(cel, uint8_t(l)), uint8_t(hd.attr & 0x0F)});
      }
    out.loops.push_back(std::move(vl));
  }
  // The layout is the one that gives the view's bytes back, ours when none does. The cels
  // are encoded once for each encoder; placing them is cheap.
  for (const bool full_runs : {false, true}) {
    out.layout = {false, false, false, full_runs};
    BuildErrors errors;
    const std::optional<ViewParts> parts = view_parts("view", out, errors);
    for (int k = 0; parts && k < 8; ++k) {
      // The bits of k run through the eight settings of the first three flags; k = 5 sets the
      // first and third. The first match wins, so the plainest layout is preferred.
      out.layout = {bool(k & 1), bool(k & 2), bool(k & 4), full_runs};
      if (view_place("view", out, *parts, errors) == bytes) return out;
    }
  }
  out.layout = {};
  return out;
}

std::string view_header_text(const ViewModel& view) {
  return "header " + std::to_string(view.header[0]) + " " + std::to_string(view.header[1]) + "\n";
}

std::string view_decompile(const std::vector<uint8_t>& bytes) { return view_text(view_model_of(bytes)); }

std::string view_text(const ViewModel& view) {
  std::string out;
  if (!view.description.empty()) out += "description " + text_quote(view.description) + "\n";
  if (view.header != std::array<uint8_t, 2>{}) out += view_header_text(view);
  out += view_layout_text(view.layout);
  // Carried across cels and loops, so a "transparent" line appears only where the colour changes,
  // and a view that uses only colour 0 has none.
  uint8_t transparent = 0;
  for (const ViewLoop& loop : view.loops) {
    if (loop.mirror_of >= 0) {
      out += "loop mirror " + std::to_string(loop.mirror_of) + "\n";
      continue;
    }
    out += "loop\n";
    for (const ViewCel& cel : loop.cels) {
      if (cel.transparent != transparent) out += "transparent " + std::to_string(cel.transparent) + "\n";
      transparent = cel.transparent;
      out += "cel\n";
      for (const auto& row : cel.pixels) {
        for (uint8_t c : row) out += c == cel.transparent ? '.' : "0123456789abcdef"[c & 15];
        out += "\n";
      }
    }
  }
  return out;
}
