// The fixture game after 200 headless cycles looks exactly as it did when its golden image
// was made (and looked at): the picture, the wandering figure and its follower.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "e2e/png_read.h"
#include "e2e/run_process.h"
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
  unsigned gw = 0, gh = 0, sw = 0, sh = 0;
  std::vector<uint8_t> golden =
      png_pixels(std::string(TARNWICK_SOURCE_DIR) + "/tests/golden/fixture_200_cycles.png", gw, gh);
  std::vector<uint8_t> got = png_pixels(shot, sw, sh);
  ASSERT_EQ(gw, 320u);
  ASSERT_EQ(gh, 200u);
  ASSERT_EQ(sw, gw);
  ASSERT_EQ(sh, gh);
  size_t differ = 0;
  for (size_t i = 0; i < golden.size(); i += 3)
    if (golden[i] != got[i] || golden[i + 1] != got[i + 1] || golden[i + 2] != got[i + 2]) ++differ;
  EXPECT_EQ(differ, 0u) << "pixels that differ from the golden image";
}
}  // namespace
