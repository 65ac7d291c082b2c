// While the text screen is up, drawing, erasing or stamping objects changes pic_buf but
// puts nothing of the picture onto the text page; the graphics screen shows it all again.
#include <gtest/gtest.h>

#include "platform/png_writer.h"
#include "screen/screen.h"
#include "support/png_read.h"
#include "support/run_process.h"
#include "support/test_game.h"

namespace {

// A picture that is white everywhere and a 10 x 20 view of colour 1 (blue).
GameSpec stamp_game(const std::vector<Phase>& phases) {
  LogicBuilder b;
  phases_add(b, phases);
  GameSpec spec = minimal_game({});
  spec_put(spec, ResType::logic, 0, b.ret().resource(spec.key));
  spec_put(spec, ResType::picture, 1, {0xFF});
  spec_put(spec, ResType::view, 2,
           view_resource({cel_from_pixels(std::vector<std::vector<uint8_t>>(20, std::vector<uint8_t>(10, 1)), 0)},
                         {{0}}));
  return spec;
}

int pixels_not_black(const PngImage& img) {
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) n += img.at(x, y) != std::array<uint8_t, 3>{0, 0, 0};
  return n;
}

TEST(TextScreenRefresh, ObjectsAndStampsDrawNothingOntoTheTextPage) {
  const Phase show = {{"cmd.assignn", {61, 1}}, {"cmd.load.pic", {61}}, {"cmd.draw.pic", {61}},
                      {"cmd.show.pic", {}},     {"cmd.load.view", {2}},  {"cmd.animate.object", {1}},
                      {"cmd.set.view", {1, 2}}, {"cmd.position", {1, 60, 120}}, {"cmd.draw", {1}},
                      {"cmd.text.screen", {}}};
  const Phase on_text = {{"cmd.erase", {1}}, {"cmd.position", {1, 90, 150}}, {"cmd.draw", {1}},
                         {"cmd.add.to.pic", {2, 0, 0, 20, 100, 0, 4}}};
  const Phase back = {{"cmd.graphics", {}}};
  TempDir dir;
  const std::string game = make_game(dir, stamp_game({show, on_text, {}, back}));
  const std::string script = script_write(dir, "wait 3\nshot text.png\nwait 2\nshot graphics.png\n");
  const ProcessResult r = run_process({TARNWICK_BIN, "--headless", "--cycles", "8", "--script", script, game});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(pixels_not_black(png_read(dir.file("text.png"))), 0);
  // Back on the graphics screen the object stands where it was moved and the stamp is there.
  const PngImage graphics = png_read(dir.file("graphics.png"));
  auto blue = [&](int px, int row) {
    uint8_t red, green, b;
    rgb565_expand(palette[1], red, green, b);
    return graphics.at(2 * px, row) == std::array<uint8_t, 3>{red, green, b};
  };
  EXPECT_TRUE(blue(25, 90));   // the stamp: columns 20-29, rows 81-100
  EXPECT_TRUE(blue(95, 140));  // the object: columns 90-99, rows 131-150
  EXPECT_FALSE(blue(65, 110)); // where the object stood before
}

}  // namespace
