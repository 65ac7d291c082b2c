// A picture of a whole view for the inspector: every loop a row, every cel in it.
#pragma once
#include <cstdint>
#include <vector>

struct ViewSheet {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width * height RGB triples, row by row
};

// The colour of transparent pixels: no palette entry has it.
inline constexpr uint8_t kSheetTransparent[3] = {255, 0, 255};
// The colour between and around the cels.
inline constexpr uint8_t kSheetGap[3] = {128, 128, 128};
// A sheet past this many pixels is not made (a damaged view can claim 255 x 255 cels).
inline constexpr long kSheetMaxPixels = 16L << 20;

// One row per loop, its cels left to right with a 2-pixel gap, each cel as that loop
// shows it (a mirrored cel recorded for another loop is flipped). False when the sheet
// would be larger than kSheetMaxPixels.
bool view_sheet(const std::vector<uint8_t>& view, ViewSheet& out);
