// PNG output: RGB565 expanded by bit replication, read back with libpng.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/png_writer.h"
#include "support/png_read.h"
#include "support/temp_dir.h"

namespace {

// The tests write small images with known pixels and compare the decoded PNG, or the raw file
// bytes, with what those pixels must give. Pixels go in as RGB565 words with a pitch counted in
// pixels, or as RGB bytes, and png_read returns three bytes per pixel. The last test takes the
// longer way, from the platform's surface through a script's shot command to the file.
TEST(PngWriter, Rgb565ChannelsAreWidenedByBitReplication) {
  TempDir dir;
  // Extremes and mid values of each channel; the second row is padding past the width
  // in the first row's pitch.
  const uint16_t px[] = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x528A,  // row 0
                         0xDEAD, 0xDEAD,                                  // pitch padding
                         0x0821, 0x8410, 0x7BEF, 0xFFDF, 0xA534, 0x0014,  // row 1
                         0xDEAD, 0xDEAD};
  // Width 6, height 2, pitch 8: the two 0xDEAD words after each row must not reach the image.
  ASSERT_TRUE(png_write_rgb565(dir.file("a.png"), px, 6, 2, 8));
  const PngImage img = png_read(dir.file("a.png"));
  ASSERT_EQ(img.width, 6);
  ASSERT_EQ(img.height, 2);
  // For 0x528A the channels are 10, 20 and 10. Red and blue give 10 << 3 | 10 >> 2 = 82, and
  // green, with 6 bits, gives 20 << 2 | 20 >> 4 = 81.
  const uint8_t expected[] = {
      0, 0, 0,       255, 255, 255, 255, 0, 0,     0, 255, 0,     0, 0, 255,  82, 81, 82,
      8, 4, 8,       132, 130, 132, 123, 125, 123, 255, 251, 255, 165, 166, 165, 0, 0, 165};
  ASSERT_EQ(img.rgb.size(), sizeof expected);
  for (size_t i = 0; i < sizeof expected; ++i) EXPECT_EQ(img.rgb[i], expected[i]) << "byte " << i;
}

TEST(PngWriter, SamePixelsGiveTheSameBytes) {
  TempDir dir;
  std::vector<uint16_t> px(64 * 32);
  // A fixed formula gives varied pixels that are the same on each run.
  for (size_t i = 0; i < px.size(); ++i) px[i] = uint16_t(i * 2654435761u >> 7);
  ASSERT_TRUE(png_write_rgb565(dir.file("a.png"), px.data(), 64, 32, 64));
  ASSERT_TRUE(png_write_rgb565(dir.file("b.png"), px.data(), 64, 32, 64));
  EXPECT_EQ(dir.read("a.png"), dir.read("b.png"));
  EXPECT_FALSE(dir.read("a.png").empty());
}

TEST(PngWriter, RefusesBadArgumentsAndUnwritablePaths) {
  uint16_t px[4] = {};
  EXPECT_FALSE(png_write_rgb565("/nonexistent-dir/x.png", px, 2, 2, 2));
  TempDir dir;
  EXPECT_FALSE(png_write_rgb565(dir.file("x.png"), px, 2, 2, 1));  // pitch below width
  EXPECT_FALSE(png_write_rgb565(dir.file("x.png"), px, 0, 2, 2));
  uint8_t rgb[3] = {1, 2, 3};
  // Only the null pointer is at fault here, since the same size is accepted with real pixels on
  // the next line.
  EXPECT_FALSE(png_write_rgb(dir.file("x.png"), nullptr, 1, 1));
  ASSERT_TRUE(png_write_rgb(dir.file("x.png"), rgb, 1, 1));
  const PngImage img = png_read(dir.file("x.png"));
  EXPECT_EQ(img.rgb, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(HeadlessShot, WritesTheWholeSurface) {
  TempDir dir;
  HeadlessPlatform p;
  uint16_t* s = p.surface_pixels();
  s[0] = 0xF800;                             // top left: red
  s[199 * p.surface_pitch() + 319] = 0x001F;  // bottom right: blue
  std::string error;
  ASSERT_TRUE(p.set_script_text("shot " + dir.file("s.png") + "\n", error)) << error;
  PlatformEvent e;
  // Polling is what runs the script. A shot gives no event, so the result is false, but the file
  // is written by the time the call returns.
  EXPECT_FALSE(p.poll_event(e, PollContext::cycle));
  const PngImage img = png_read(dir.file("s.png"));
  ASSERT_EQ(img.width, 320);
  ASSERT_EQ(img.height, 200);
  EXPECT_EQ(img.rgb[0], 255);
  EXPECT_EQ(img.rgb[2], 0);
  size_t last = img.rgb.size() - 3;
  EXPECT_EQ(img.rgb[last], 0);
  EXPECT_EQ(img.rgb[last + 2], 255);
  EXPECT_EQ(img.rgb[3], 0);  // the neighbour stayed black
}

}  // namespace
