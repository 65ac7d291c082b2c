// PNG images read for the compiler, and their pixels matched to the 16-colour palette.
#include "compiler/png_input.h"

#include <png.h>

#include <cstdlib>

#include "platform/png_writer.h"
#include "screen/screen.h"

// Loads a PNG through libpng's simplified API as RGBA rows, matches a colour to the palette, and
// words errors about single pixels. Width, height and pixels in out are meaningful only after
// png_load returns true.
bool png_load(const std::string& path, RgbaImage& out, BuildErrors& errors) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) {
    errors.push_back({path, 0, 0, std::string("is not a readable PNG image: ") + img.message});
    return false;
  }
  img.format = PNG_FORMAT_RGBA;
  // Checked after the header is read but before the pixel buffer is allocated, which caps it at
  // 4096 x 4096 x 4 bytes, or 64 MiB.
  if (img.width > 4096 || img.height > 4096) {
    png_image_free(&img);
    errors.push_back({path, 0, 0, "is larger than 4096 x 4096 pixels"});
    return false;
  }
  out.width = int(img.width);
  out.height = int(img.height);
  out.rgba.assign(PNG_IMAGE_SIZE(img), 0);
  if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
    errors.push_back({path, 0, 0, std::string("is not a readable PNG image: ") + img.message});
    png_image_free(&img);
    return false;
  }
  return true;
}

// The lowest matching index wins where tolerances overlap. The slack is inclusive, so a component
// of 100 accepts 76 to 124; alpha is not looked at.
int palette_index(const uint8_t* rgb) {
  for (int i = 0; i < 16; ++i) {
    uint8_t c[3];
    rgb565_expand(palette[i], c[0], c[1], c[2]);
    if (std::abs(c[0] - rgb[0]) <= kColourSlack && std::abs(c[1] - rgb[1]) <= kColourSlack &&
        std::abs(c[2] - rgb[2]) <= kColourSlack)
      return i;
  }
  return -1;
}

BuildError pixel_error(const std::string& file, int x, int y, const std::string& message) {
  return {file, y + 1, x + 1, "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): " + message};
}
