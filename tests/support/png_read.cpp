// Reads a PNG file back as 8-bit RGB, for tests that check written images.
#include "support/png_read.h"

#include <png.h>

PngImage png_read(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);  // frees what a failed read left; after a finished read, nothing
  if (!ok) return {};
  return {int(image.width), int(image.height), std::move(rgb)};
}
