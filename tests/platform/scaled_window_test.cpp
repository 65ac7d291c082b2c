// The program's scaled window and full screen, on a virtual X server of the test's own (large
// enough for them), read back from the server and compared pixel for pixel with the headless
// screenshot of the same game and cycles, scaled by the window's rule.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/x_screen.h"
#include "support/png_read.h"
#include "support/run_process.h"
#include "support/test_game.h"

extern char** environ;

namespace {

// Is there an executable `name` on PATH?
bool on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
  return false;
}

// Starts `argv` with its standard streams on /dev/null and `close_fd` closed in it (the other
// open descriptors are inherited); 0 when it could not be started.
pid_t spawn(const std::vector<std::string>& argv, int close_fd = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (close_fd >= 0) posix_spawn_file_actions_addclose(&actions, close_fd);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Ends a program this test started and collects it; its exit status, or -1 when it did not
// exit by itself.
int stop(pid_t pid, int signal_number) {
  if (pid <= 0) return -1;
  kill(pid, signal_number);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A virtual X server of the test's own, at a display number it picks itself (-displayfd),
// with a white root window so that only the program can paint anything black.
struct VirtualScreen {
  pid_t pid = 0;
  std::string display;  // ":N", empty when the server did not start

  VirtualScreen(int w, int h) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                 std::to_string(w) + "x" + std::to_string(h) + "x24", "-nolisten", "tcp", "-noreset", "-wr"},
                fds[0]);
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (pid > 0 && poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (c == '\n' && !number.empty()) display = ":" + number;
  }
  ~VirtualScreen() { stop(pid, SIGTERM); }
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;
};

// A game that stays still once it has drawn: the fixture game's landscape and figures, the
// first figure wandering with the seeded random numbers for 20 cycles, then a message window
// that waits for ENTER, so that a window run and a headless run end on the same picture.
GameSpec still_game_spec() {
  GameSpec spec = fixture_game_spec(kDefaultKey);
  LogicBuilder b;
  std::vector<Phase> phases(20);
  phases[0] = {{"cmd.assignn", {10, 1}},  {"cmd.assignn", {30, 1}},      {"cmd.load.pic", {30}},
               {"cmd.draw.pic", {30}},    {"cmd.load.view", {0}},        {"cmd.animate.object", {0}},
               {"cmd.set.view", {0, 0}},  {"cmd.position", {0, 70, 130}}, {"cmd.draw", {0}},
               {"cmd.wander", {0}},       {"cmd.animate.object", {1}},   {"cmd.set.view", {1, 0}},
               {"cmd.set.cel", {1, 1}},   {"cmd.position", {1, 20, 150}}, {"cmd.draw", {1}},
               {"cmd.show.pic", {}}};
  phases[19] = {{"cmd.print", {1}}};
  phases_add(b, phases);
  b.message("Still.");
  spec_put(spec, ResType::logic, 0, b.ret().resource(spec.key));
  return spec;
}

// The 320x200 screenshot as RGB565 words, each channel cut to its top bits as the X
// read-back cuts them.
std::vector<uint16_t> rgb565(const PngImage& png) {
  std::vector<uint16_t> out;
  for (int y = 0; y < png.height; ++y)
    for (int x = 0; x < png.width; ++x) {
      const auto [r, g, b] = png.at(x, y);
      out.push_back(uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)));
    }
  return out;
}

struct Case {
  const char* name;
  std::vector<std::string> options;
  int scale;
  bool aspect;
  bool fullscreen;
  int left, top, width, height;  // where the image lies on the screen, its size
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// What a frame of frame_w x frame_h shows of the 320x200 `image`: each column `scale` times,
// surface row y on frame rows y*scale*6/5 up to (y+1)*scale*6/5 with aspect (y*scale up to
// (y+1)*scale without), placed at (left, top), black around it.
std::vector<uint16_t> scaled(const std::vector<uint16_t>& image, const Case& c, int frame_w, int frame_h) {
  std::vector<uint16_t> out(size_t(frame_w) * size_t(frame_h), 0);
  for (int y = 0; y < 200; ++y) {
    const int from = c.aspect ? y * c.scale * 6 / 5 : y * c.scale;
    const int to = c.aspect ? (y + 1) * c.scale * 6 / 5 : (y + 1) * c.scale;
    for (int row = from; row < to; ++row)
      for (int col = 0; col < 320 * c.scale; ++col)
        out[size_t(c.top + row) * size_t(frame_w) + size_t(c.left + col)] = image[size_t(y) * 320 + size_t(col / c.scale)];
  }
  return out;
}

// The differing pixels, and where the first is.
std::string difference(const std::vector<uint16_t>& shown, const std::vector<uint16_t>& expected, int w) {
  if (shown.size() != expected.size()) return "read " + std::to_string(shown.size()) + " pixels";
  size_t n = 0, first = 0;
  for (size_t i = 0; i < shown.size(); ++i)
    if (shown[i] != expected[i] && n++ == 0) first = i;
  if (n == 0) return "";
  return std::to_string(n) + " pixels differ, the first at " + std::to_string(first % size_t(w)) + "," +
         std::to_string(first / size_t(w));
}

constexpr int kScreenW = 1400, kScreenH = 1050;

class ScaledWindow : public testing::TestWithParam<Case> {};

// The window run shows what the headless run shows once the game has stopped at its message
// window; the test waits for that (at most 20 s) and then ends the run as Ctrl+C does.
TEST_P(ScaledWindow, ShowsTheHeadlessScreenScaledByTheWindowsRule) {
  if (!on_path("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  const Case& c = GetParam();
  TempDir dir;
  const std::string game = make_game(dir, still_game_spec()), expected_png = dir.file("headless.png");
  ProcessResult r = run_process({"env", "TARNWICK_TEST_SEED=4242", "XDG_CONFIG_HOME=" + dir.path(), TARNWICK_BIN,
                                 "--headless", "--cycles", "1000", "--screenshot", expected_png, game});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_NE(r.err.find("window: Still."), std::string::npos) << r.err;
  const PngImage png = png_read(expected_png);
  ASSERT_EQ(png.width, 320);
  ASSERT_EQ(png.height, 200);

  VirtualScreen screen(kScreenW, kScreenH);
  ASSERT_FALSE(screen.display.empty()) << "Xvfb did not start";
  // The frame read back: the window alone, or the whole screen in fullscreen.
  const int frame_w = c.fullscreen ? kScreenW : c.width, frame_h = c.fullscreen ? kScreenH : c.height;
  const std::vector<uint16_t> expected = scaled(rgb565(png), c, frame_w, frame_h);

  std::vector<std::string> argv{"env",
                                "DISPLAY=" + screen.display,
                                "SDL_AUDIODRIVER=dummy",
                                "TARNWICK_TEST_SEED=4242",
                                "XDG_CONFIG_HOME=" + dir.path(),
                                TARNWICK_BIN};
  argv.insert(argv.end(), c.options.begin(), c.options.end());
  argv.push_back(game);
  const pid_t child = spawn(argv);
  ASSERT_GT(child, 0);
  XRect window;
  std::string differs = "no window";
  bool exited = false;
  for (int i = 0; i < 200 && !differs.empty() && !exited; ++i) {
    usleep(100 * 1000);
    int status = 0;
    exited = waitpid(child, &status, WNOHANG) == child;
    window = x_window_named(screen.display, "Tarnwick");
    if (window.w == 0 && !c.fullscreen) continue;
    const XRect frame = c.fullscreen ? x_screen_rect(screen.display) : XRect{window.x, window.y, c.width, c.height};
    differs = difference(x_screen_pixels(screen.display, frame), expected, frame_w);
  }
  ASSERT_FALSE(exited) << "the window run ended by itself";
  EXPECT_EQ(stop(child, SIGTERM), 0);
  EXPECT_EQ(differs, "") << "the screen against the headless screenshot scaled";
  if (!c.fullscreen) {
    EXPECT_EQ(window.w, c.width);
    EXPECT_EQ(window.h, c.height);
  }
}

// The fullscreen cases on 1400x1050: scale 4 is the largest that fits (5 would be 1600 wide).
INSTANTIATE_TEST_SUITE_P(
    Options, ScaledWindow,
    testing::Values(Case{"scale3_aspect", {"--scale", "3", "--aspect"}, 3, true, false, 0, 0, 960, 720},
                    Case{"scale1_aspect", {"--scale", "1"}, 1, true, false, 0, 0, 320, 240},
                    Case{"scale2_square", {"--scale", "2", "--no-aspect"}, 2, false, false, 0, 0, 640, 400},
                    Case{"fullscreen_aspect", {"--fullscreen"}, 4, true, true, 60, 45, 1280, 960},
                    Case{"fullscreen_square", {"--fullscreen", "--no-aspect"}, 4, false, true, 60, 125, 1280, 800}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
