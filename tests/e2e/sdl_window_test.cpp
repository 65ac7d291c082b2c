// The SDL backend opens a real 320x200 window (under a virtual X server) and runs cycles.
#include <gtest/gtest.h>

#include <unistd.h>

#include "support/png_read.h"
#include "support/run_process.h"
#include "support/test_game.h"

namespace {
bool have_xvfb() { return access("/usr/bin/xvfb-run", X_OK) == 0; }

TEST(SdlWindow, RunsCyclesInARealWindowUntilTold) {
  if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir dir;
  std::string game = make_game(dir, minimal_game({0x00}));
  std::string shot = dir.file("window.png");
  ProcessResult r = run_process({"xvfb-run", "-a", "-s", "-screen 0 640x480x16", TARNWICK_BIN,
                                 "--cycles", "20", "--screenshot", shot, game});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("JUMPING TO GAME LOOP...\n\n"), std::string::npos);
  EXPECT_NE(r.out.find("Waiting for clock thread to die...done.\n"), std::string::npos);
  const PngImage img = png_read(shot);
  EXPECT_EQ(img.width, 320);
  EXPECT_EQ(img.height, 200);
}
}  // namespace
