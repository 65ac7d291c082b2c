// Pictures from images: the data decodes, through the interpreter's own decoder, back to the
// very image it was made from; flat areas cost a fill; bad images are refused with the place.
#include <gtest/gtest.h>

#include <memory>

#include "compiler/picture_png.h"
#include "picture/picture.h"
#include "platform/png_writer.h"
#include "screen/screen.h"
#include "support/temp_dir.h"
#include "tools/compiler/build_test_util.h"
#include "tools/compiler/game_sources.h"

namespace {

using Image = std::vector<uint8_t>;

Image filled(uint8_t v) { return Image(size_t(kPicSize), v); }

void rect(Image& img, int x0, int y0, int x1, int y1, uint8_t v) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) img[size_t(y * kPicWidth + x)] = v;
}

// Flat areas with outlines, areas side by side, an area against the edge, a lone pixel.
Image flat_scene(uint8_t bg) {
  Image img = filled(bg);
  rect(img, 10, 10, 60, 50, 0);
  rect(img, 11, 11, 59, 49, 4);  // red inside a black outline
  rect(img, 20, 20, 30, 30, 2);  // green inside the red, touching it only
  rect(img, 31, 20, 40, 30, 1);  // blue next to the green
  rect(img, 0, 100, 159, 167, 6);  // ground against three edges
  rect(img, 70, 120, 90, 140, 8);
  for (int i = 0; i < 60; ++i) img[size_t((60 + i / 2) * kPicWidth + 90 + i)] = 5;  // a diagonal
  img[size_t(5 * kPicWidth + 150)] = 14;
  return img;
}

Image noise(uint32_t seed, uint8_t mod) {
  Image img(static_cast<size_t>(kPicSize));
  for (uint8_t& p : img) p = uint8_t(((seed = seed * 1103515245u + 12345u) >> 16) % mod);
  return img;
}

std::unique_ptr<PictureState> decoded(const std::vector<uint8_t>& data) {
  auto p = std::make_unique<PictureState>();
  picture_decode(*p, data, true);
  return p;
}

void expect_draws(const std::vector<uint8_t>& data, const Image& visual, const Image* priority, const char* what) {
  auto p = decoded(data);
  int wrong = 0;
  for (size_t i = 0; i < size_t(kPicSize); ++i) {
    const uint8_t want = uint8_t(visual[i] | (priority ? (*priority)[i] << 4 : 0x40));
    if (p->buf[i] != want && wrong++ < 3)
      ADD_FAILURE() << what << ": pixel (" << i % kPicWidth << ", " << i / kPicWidth << ") is " << int(p->buf[i])
                    << ", expected " << int(want);
  }
}

TEST(PicturePng, DecodesBackToTheSameImage) {
  const Image flat = flat_scene(15), flat_pri = flat_scene(4), rough = noise(7, 16), rough_pri = noise(9, 16);
  const std::vector<uint8_t> flat_data = picture_from_images(flat, nullptr);
  expect_draws(flat_data, flat, nullptr, "flat");
  expect_draws(picture_from_images(flat, &flat_pri), flat, &flat_pri, "flat with priority");
  expect_draws(picture_from_images(rough, &rough_pri), rough, &rough_pri, "noise");
  expect_draws(picture_from_images(filled(15), nullptr), filled(15), nullptr, "white");
  expect_draws(picture_from_images(filled(3), nullptr), filled(3), nullptr, "one colour");
  // The red, green, blue, ground and grey areas are filled, not drawn row by row.
  EXPECT_LT(flat_data.size(), 1000u);  // row by row alone: about 1200
}


TEST(PicturePng, ReadsTheVisualAndPriorityImages) {
  TempDir dir;
  const Image visual = flat_scene(15), priority = flat_scene(4);
  ASSERT_TRUE(png_write_rgb(dir.file("3.png"), rgb_of(visual).data(), kPicWidth, kPicHeight));
  ASSERT_TRUE(png_write_rgb(dir.file("3.pri.png"), rgb_of(priority).data(), kPicWidth, kPicHeight));
  BuildErrors errors;
  std::optional<std::vector<uint8_t>> data = picture_png_compile(dir.file("3.png"), dir.file("3.pri.png"), errors);
  ASSERT_TRUE(data) << errors_text(errors);
  EXPECT_EQ(*data, picture_from_images(visual, &priority));
}

TEST(PicturePng, RefusesImagesThatAreNotPictures) {
  TempDir dir;
  std::vector<uint8_t> rgb = rgb_of(filled(15));
  ASSERT_TRUE(png_write_rgb(dir.file("small.png"), rgb.data(), 16, 16));
  rgb[size_t(3 * (2 * kPicWidth + 5)) + 1] = 160;  // pixel (5, 2) is no palette colour
  ASSERT_TRUE(png_write_rgb(dir.file("odd.png"), rgb.data(), kPicWidth, kPicHeight));
  ASSERT_TRUE(dir.write("text.png", std::string("not an image")));
  struct Case {
    std::string file, error;
  } cases[] = {
      {"small.png", dir.file("small.png") + ": is 16 x 16 pixels; a picture image is 160 x 168\n"},
      {"odd.png", dir.file("odd.png") + ":3:6: pixel (5, 2): not one of the 16 palette colours\n"},
      {"missing.png", dir.file("missing.png") + ": is not a readable PNG image"},
      {"text.png", dir.file("text.png") + ": is not a readable PNG image"},
  };
  for (const Case& c : cases) {
    BuildErrors errors;
    EXPECT_FALSE(picture_png_compile(dir.file(c.file), "", errors)) << c.file;
    EXPECT_EQ(errors_text(errors).substr(0, c.error.size()), c.error) << c.file;
  }
  const Image busy = noise(3, 16);  // every pixel its own run: past what a resource holds
  ASSERT_TRUE(png_write_rgb(dir.file("busy.png"), rgb_of(busy).data(), kPicWidth, kPicHeight));
  BuildErrors errors;
  EXPECT_FALSE(picture_png_compile(dir.file("busy.png"), "", errors));
  EXPECT_NE(errors_text(errors).find("over 65535: use larger areas of one colour"), std::string::npos);
}

}  // namespace
