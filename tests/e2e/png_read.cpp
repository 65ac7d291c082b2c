// Reads a PNG screenshot back through libpng's simplified interface.
#include "e2e/png_read.h"

#include <png.h>

// On failure w and h keep the caller's values, because both are set only after libpng has decoded
// the whole image.
std::vector<uint8_t> png_pixels(const std::string& path, unsigned& w, unsigned& h) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  // Set before PNG_IMAGE_SIZE, which derives its bytes per pixel from it.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  w = image.width;
  h = image.height;
  return pixels;
}
