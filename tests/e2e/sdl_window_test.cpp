// The program in a real 320x200 window (under a virtual X server; scale 1 and square pixels,
// so that it stays clear of the platform tests' window at 320,240) shows, after the same
// cycles with the same random numbers (TARNWICK_TEST_SEED), what a headless run shows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "support/png_read.h"
#include "support/run_process.h"
#include "support/test_game.h"

namespace {
bool have_display() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != 0;
}

// The display of the test run, or a virtual X server of the program's own.
std::vector<std::string> in_a_window(std::vector<std::string> argv) {
  if (have_display()) return argv;
  std::vector<std::string> xvfb{"xvfb-run", "-a", "-s", "-screen 0 640x480x16"};
  xvfb.insert(xvfb.end(), argv.begin(), argv.end());
  return xvfb;
}

TEST(SdlWindow, ShowsAfterTheSameCyclesWhatAHeadlessRunShows) {
  if (!have_display() && access("/usr/bin/xvfb-run", X_OK) != 0)
    GTEST_SKIP() << "no display and xvfb-run is not installed";
  TempDir dir;
  std::string game = make_game(dir, fixture_game_spec(kDefaultKey));
  std::string window = dir.file("window.png"), headless = dir.file("headless.png");
  ProcessResult r = run_process(in_a_window({"env", "TARNWICK_TEST_SEED=4242", "SDL_AUDIODRIVER=dummy",
                                             TARNWICK_BIN, "--scale", "1", "--no-aspect", "--cycles", "30",
                                             "--screenshot", window, game}));
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("JUMPING TO GAME LOOP...\n\n"), std::string::npos);
  EXPECT_NE(r.out.find("Waiting for clock thread to die...done.\n"), std::string::npos);
  r = run_process({"env", "TARNWICK_TEST_SEED=4242", TARNWICK_BIN, "--headless", "--cycles", "30",
                   "--screenshot", headless, game});
  ASSERT_EQ(r.status, 0) << r.err;
  const PngImage shown = png_read(window), expected = png_read(headless);
  ASSERT_EQ(shown.width, 320);
  ASSERT_EQ(shown.height, 200);
  ASSERT_EQ(expected.rgb.size(), shown.rgb.size());
  size_t differ = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) differ += shown.at(x, y) != expected.at(x, y);
  EXPECT_EQ(differ, 0u) << "pixels of the window that differ from the headless screen";
}
}  // namespace
