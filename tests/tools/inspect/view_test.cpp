// The inspector's `view N --png FILE`: a sheet of the view's loops and cels as a PNG.
#include <gtest/gtest.h>

#include "support/png_read.h"
#include "support/run_process.h"
#include "support/test_game.h"

namespace {
TEST(InspectView, WritesThePng) {
  TempDir dir;
  GameSpec spec = minimal_game({0x00});
  const CelSpec solid = cel_from_pixels(std::vector<std::vector<uint8_t>>(4, std::vector<uint8_t>(6, 2)), 0);
  spec_put(spec, ResType::view, 7, view_resource({solid}, {{0, 0}, {0}}));
  const std::string game = make_game(dir, spec);
  const std::string png = dir.file("view7.png");
  const ProcessResult r = run_process({TARNWICK_INSPECT_BIN, game, "view", "7", "--png", png});
  ASSERT_EQ(r.status, 0) << r.err;
  const PngImage sheet = png_read(png);
  EXPECT_EQ(sheet.width, 2 + 6 + 2 + 6 + 2);  // two cels in loop 0
  EXPECT_EQ(sheet.height, 2 + 4 + 2 + 4 + 2);  // two loops
  const ProcessResult missing = run_process({TARNWICK_INSPECT_BIN, game, "view", "8", "--png", png});
  EXPECT_NE(missing.status, 0);
  EXPECT_EQ(missing.err, "tarnwick-inspect: view 8 not found\n");
}
}  // namespace
