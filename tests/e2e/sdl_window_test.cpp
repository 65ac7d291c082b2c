// The program in a real 320x200 window (under a virtual X server; scale 1 and square pixels,
// so that it stays clear of the platform tests' window at 320,240) shows, after the same
// cycles with the same random numbers (TARNWICK_TEST_SEED), what a headless run shows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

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
// A machine without a sound device (here: a driver that does not exist) plays the game
// without sound: the sound ends and sets its flag, and the game that waits for it goes on
// to quit. With --no-sound no device is tried at all, so nothing is said.
TEST(SdlWindow, WithoutASoundDeviceTheGamePlaysAndItsSoundsEnd) {
  if (!have_display() && access("/usr/bin/xvfb-run", X_OK) != 0)
    GTEST_SKIP() << "no display and xvfb-run is not installed";
  LogicBuilder b;
  b.if_({test("equal.n", {60, 0})}).cmd("cmd.assignn", {60, 1}).cmd("cmd.assignn", {10, 1});
  b.cmd("cmd.load.sound", {1}).cmd("cmd.sound", {1, 50}).end_if();
  b.if_({test("isset", {50})}).cmd("cmd.quit", {1}).end_if();
  GameSpec spec = minimal_game(b.ret().code());
  spec_put(spec, ResType::sound, 1, sound_resource({{{{30, 254, 0}}, {}, {}, {}}}));
  TempDir dir;
  const std::string game = make_game(dir, spec);
  const std::string said = "tarnwick: no sound device (No available audio device); playing without sound\n";
  for (const bool no_sound : {false, true}) {
    std::vector<std::string> argv = {"env", "SDL_AUDIODRIVER=doesnotexist", TARNWICK_BIN, "--scale", "1",
                                     "--no-aspect", "--cycles", "400", "--state", dir.file("s.json")};
    if (no_sound) argv.push_back("--no-sound");
    argv.push_back(game);
    ProcessResult r = run_process(in_a_window(argv));
    ASSERT_EQ(r.status, 0) << no_sound << r.out << r.err;
    const size_t at = r.err.find(said);
    if (no_sound) {
      EXPECT_EQ(at, std::string::npos) << r.err;
    } else {
      ASSERT_NE(at, std::string::npos) << r.err;
      EXPECT_EQ(r.err.find(said, at + 1), std::string::npos) << "said twice: " << r.err;
    }
    EXPECT_NE(r.out.find("Waiting for sound thread to die...done.\n"), std::string::npos) << r.out;
    std::ifstream in(dir.file("s.json"));
    const nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_EQ(state["flags"][50], 1) << no_sound;
    EXPECT_LT(state["cycles"].get<int>(), 400) << no_sound << ": the game did not quit by itself";
  }
}
}  // namespace
