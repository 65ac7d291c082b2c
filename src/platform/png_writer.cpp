// PNG output of 8-bit RGB images through libpng (screenshots, tools); RGB565 screens go
// through it from png_rgb565.cpp.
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
