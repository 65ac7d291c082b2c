// PNG output of 16-bit RGB565 screens and 8-bit RGB images (screenshots, tools).
#include "platform/png_writer.h"
#include <png.h>
#include "platform/output_file.h"
#include <cstring>
#include <vector>

bool png_write_rgb(const std::string& path, const uint8_t* rgb, int width, int height) {
  if (width <= 0 || height <= 0 || rgb == nullptr) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGB;
  // The simplified interface reports errors in `image` instead of jumping out. It writes
  // to a stream of ours: left to open the file itself it would delete the path on failure.
  return output_write(path, [&](std::FILE* f) {
    int ok = png_image_write_to_stdio(&image, f, 0, rgb, width * 3, nullptr);
    png_image_free(&image);
    return ok != 0;
  });
}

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
