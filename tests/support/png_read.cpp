// Reads a PNG file back as 8-bit RGB through libpng's simplified interface.
#include "png_read.h"

#include <png.h>

#include <cstring>

Image png_read(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  Image out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  image.format = PNG_FORMAT_RGB;
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) return {};
  out.w = int(image.width), out.h = int(image.height);
  return out;
}
