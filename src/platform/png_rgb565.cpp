// Screens of RGB565 words as PNG files, on top of whichever png_write_rgb the build has:
// libpng on the desktop, stored blocks in the browser.
#include <vector>

#include "platform/png_writer.h"

bool png_write_rgb565(const std::string& path, const uint16_t* pixels, int width, int height,
                      int pitch_words) {
  if (width <= 0 || height <= 0 || pixels == nullptr || pitch_words < width) return false;
  std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
  uint8_t* out = rgb.data();
  for (int y = 0; y < height; ++y) {
    const uint16_t* row = pixels + size_t(y) * size_t(pitch_words);
    for (int x = 0; x < width; ++x, out += 3) rgb565_expand(row[x], out[0], out[1], out[2]);
  }
  return png_write_rgb(path, rgb.data(), width, height);
}
