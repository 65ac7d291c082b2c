// The fixture game after 200 headless cycles looks exactly as it did when its golden image
// was made (and looked at): the picture, the wandering figure and its follower.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "support/png_read.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {
TEST(FixtureGame, LooksAsItsGoldenImageAfter200Cycles) {
  TempDir dir;
  std::string game = dir.file("game");
  ASSERT_EQ(run_process({TARNWICK_FIXTURE_BIN, game}).status, 0);
  std::string shot = dir.file("shot.png");
  ProcessResult r =
      run_process({TARNWICK_BIN, "--headless", "--cycles", "200", "--screenshot", shot, game});
  ASSERT_EQ(r.status, 0) << r.err;
  const PngImage golden = png_read(std::string(TARNWICK_SOURCE_DIR) + "/tests/golden/fixture_200_cycles.png");
  const PngImage got = png_read(shot);
  ASSERT_EQ(golden.width, 320);
  ASSERT_EQ(golden.height, 200);
  ASSERT_EQ(got.width, golden.width);
  ASSERT_EQ(got.height, golden.height);
  size_t differ = 0;
  for (size_t i = 0; i < golden.rgb.size(); i += 3)
    if (golden.rgb[i] != got.rgb[i] || golden.rgb[i + 1] != got.rgb[i + 1] || golden.rgb[i + 2] != got.rgb[i + 2])
      ++differ;
  EXPECT_EQ(differ, 0u) << "pixels that differ from the golden image";
}
}  // namespace
