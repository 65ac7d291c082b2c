// A picture of a whole view for the inspector: every loop a row, every cel in it.
#include "view/view_sheet.h"

#include <algorithm>

#include "platform/png_writer.h"
#include "screen/screen.h"
#include "view/view.h"

namespace {
constexpr int kGap = 2;

struct Cel {
  ViewRef ref;
  CelHeader hd;
};

// The cel's rows in the orientation that `loop` draws them, without changing the view.
std::vector<uint8_t> rows_for_loop(const Cel& c, uint8_t loop) {
  std::span<const uint8_t> rows = cel_rows(c.ref);
  // Bit 7 of the attribute marks a cel that may be mirrored. With attr 0x92 the rows stand as loop
  // 1 shows them, so loop 0 gets a flipped copy with transparent colour 2.
  if ((c.hd.attr & 0x80) && ((c.hd.attr >> 4) & 7) != loop)
    return rows_flip(rows, c.hd.h, c.hd.w, c.hd.attr & 0x0F);
  return std::vector<uint8_t>(rows.begin(), rows.end());
}

// No bounds check here: callers must keep x and y inside the sheet, whose rgb must already have
// its full size.
void put(ViewSheet& s, int x, int y, const uint8_t* rgb) {
  std::copy(rgb, rgb + 3, &s.rgb[size_t((y * s.width + x) * 3)]);
}

void cel_paint(ViewSheet& s, const Cel& c, uint8_t loop, int left, int top) {
  // The whole rectangle is filled first, so transparent runs, rows that end early and missing rows
  // all keep this colour.
  for (int y = 0; y < c.hd.h; ++y)
    for (int x = 0; x < c.hd.w; ++x) put(s, left + x, top + y, kSheetTransparent);
  const std::vector<uint8_t> rows = rows_for_loop(c, loop);
  const uint8_t t = c.hd.attr & 0x0F;
  size_t pos = 0;
  // The ++pos here steps over the zero byte that ends each row.
  for (int y = 0; y < c.hd.h && pos < rows.size(); ++y, ++pos) {
    for (int x = 0; pos < rows.size() && rows[pos] != 0; ++pos) {
      const uint8_t colour = rows[pos] >> 4;
      // A byte is a run, colour in the high half and length in the low: 0x53 is three pixels of
      // colour 5. Skipped pixels still advance x, and those past the width are dropped.
      for (int i = 0; i < (rows[pos] & 0x0F); ++i, ++x) {
        if (colour == t || x >= c.hd.w) continue;
        uint8_t rgb[3];
        rgb565_expand(palette[colour], rgb[0], rgb[1], rgb[2]);
        put(s, left + x, top + y, rgb);
      }
    }
  }
}
}  // namespace

bool view_sheet(const std::vector<uint8_t>& bytes, ViewSheet& out) {
  ViewEntry view;
  view.data = bytes;
  // The refs collected here point into the local `view`, so they are good only until this function
  // returns.
  std::vector<std::vector<Cel>> loops(view_loop_count(view));
  long width = kGap, height = kGap;
  for (size_t l = 0; l < loops.size(); ++l) {
    ViewRef loop = view_loop(view, uint8_t(l));
    long row_w = kGap, row_h = 1;
    for (unsigned j = 0; j < loop_cel_count(loop); ++j) {
      ViewRef ref = loop_cel(loop, uint8_t(j));
      loops[l].push_back({ref, cel_header(ref)});
      row_w += loops[l].back().hd.w + kGap;
      row_h = std::max<long>(row_h, loops[l].back().hd.h);
    }
    width = std::max(width, row_w);
    height += row_h + kGap;
    // Tested after each loop, before any pixels are allocated; `out` is still untouched when this
    // returns false.
    if (width * height > kSheetMaxPixels) return false;
  }
  out.width = int(width);
  out.height = int(height);
  out.rgb.assign(size_t(width * height * 3), 0);
  for (long i = 0; i < width * height; ++i) put(out, int(i % width), int(i / width), kSheetGap);
  int top = kGap;
  for (size_t l = 0; l < loops.size(); ++l) {
    // Must repeat the first pass's sums, starting at 1 for a loop without cels, or the cels would
    // leave the measured area. Cels of 10 x 5 and 6 x 8 make a sheet of 22 x 12.
    int left = kGap, row_h = 1;
    for (const Cel& c : loops[l]) {
      cel_paint(out, c, uint8_t(l), left, top);
      left += c.hd.w + kGap;
      row_h = std::max<int>(row_h, c.hd.h);
    }
    top += row_h + kGap;
  }
  return true;
}
