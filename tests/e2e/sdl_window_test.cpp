// The program in a real 320x200 window (under a virtual X server) shows, after the same
// cycles with the same random numbers (TARNWICK_TEST_SEED), what a headless run shows.
#include <gtest/gtest.h>
#include <png.h>

#include <unistd.h>

#include <cstdlib>

#include "e2e/run_process.h"
#include "fixture/fixture_game.h"
#include "support/fixture_game.h"

namespace {
std::vector<uint8_t> png_rgb(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (image.width != 320 || image.height != 200 ||
      !png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
    return {};
  return pixels;
}

// The display of the test run, or a virtual X server of the program's own.
std::vector<std::string> in_a_window(std::vector<std::string> argv) {
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && *display != 0) return argv;
  std::vector<std::string> xvfb{"xvfb-run", "-a", "-s", "-screen 0 640x480x16"};
  xvfb.insert(xvfb.end(), argv.begin(), argv.end());
  return xvfb;
}

TEST(SdlWindow, ShowsAfterTheSameCyclesWhatAHeadlessRunShows) {
  const char* display = std::getenv("DISPLAY");
  if ((display == nullptr || *display == 0) && access("/usr/bin/xvfb-run", X_OK) != 0)
    GTEST_SKIP() << "no display and xvfb-run is not installed";
  TempDir dir;
  std::string game = make_game(dir, fixture_game_spec(kDefaultKey));
  std::string window = dir.file("window.png"), headless = dir.file("headless.png");
  ProcessResult r = run_process(in_a_window({"env", "TARNWICK_TEST_SEED=4242", "SDL_AUDIODRIVER=dummy",
                                             TARNWICK_BIN, "--cycles", "30", "--screenshot", window, game}));
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("JUMPING TO GAME LOOP...\n\n"), std::string::npos);
  EXPECT_NE(r.out.find("Waiting for clock thread to die...done.\n"), std::string::npos);
  r = run_process({"env", "TARNWICK_TEST_SEED=4242", TARNWICK_BIN, "--headless", "--cycles", "30",
                   "--screenshot", headless, game});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<uint8_t> shown = png_rgb(window), expected = png_rgb(headless);
  ASSERT_EQ(shown.size(), size_t(320 * 200 * 3));
  ASSERT_EQ(expected.size(), shown.size());
  size_t differ = 0;
  for (size_t i = 0; i < shown.size(); i += 3)
    differ += shown[i] != expected[i] || shown[i + 1] != expected[i + 1] || shown[i + 2] != expected[i + 2];
  EXPECT_EQ(differ, 0u) << "pixels of the window that differ from the headless screen";
}
}  // namespace
