// tarnwick-inspect font --png FILE: the built-in font's 256 glyphs as a 16x16 sheet.
#include <memory>
#include <vector>

#include "inspect.h"
#include "platform/png_writer.h"
#include "text/font.h"

namespace {
constexpr int kScale = 3;                                 // each font pixel as 3x3 sheet pixels
constexpr int kCell = 8 * kScale + 1;                     // a glyph and the grid line left of it
constexpr int kSheet = 16 * kCell + 1;                    // the last grid line closes the sheet
constexpr uint8_t kInk = 255, kPaper = 0, kGrid = 96;     // white glyphs on black, grey grid

// Glyph n at column n % 16 and row n / 16, white on black, with a grey line between cells.
std::vector<uint8_t> font_sheet_rgb() {
  std::vector<uint8_t> rgb(size_t(kSheet) * kSheet * 3, kGrid);
  for (int n = 0; n < kFontGlyphs; ++n) {
    const int left = (n % 16) * kCell + 1, top = (n / 16) * kCell + 1;
    for (int y = 0; y < 8 * kScale; ++y) {
      const uint8_t bits = font_glyphs[size_t(8 * n + y / kScale)];
      for (int x = 0; x < 8 * kScale; ++x) {
        const uint8_t v = (bits << (x / kScale)) & 0x80 ? kInk : kPaper;
        const size_t i = 3 * (size_t(top + y) * kSheet + size_t(left + x));
        rgb[i] = rgb[i + 1] = rgb[i + 2] = v;
      }
    }
  }
  return rgb;
}
}  // namespace

InspectRun font_setup(CLI::App& sub, const InspectOptions&) {
  auto png = std::make_shared<std::string>();
  sub.add_option("--png", *png, "the PNG file to write")->required();
  return [png] {
    const std::vector<uint8_t> rgb = font_sheet_rgb();
    if (!png_write_rgb(*png, rgb.data(), kSheet, kSheet)) return inspect_fail(kInspectFailed, "cannot write " + *png);
    return kInspectOk;
  };
}
