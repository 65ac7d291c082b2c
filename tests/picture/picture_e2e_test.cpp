// Whole-game check: a logic 0 that loads, draws, overlays and shows pictures puts every
// picture pixel on the screen as two pixels of its palette colour.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "run/run.h"
#include "screen/screen.h"
#include "support/test_game.h"

namespace {

constexpr uint8_t kAssignN = 3, kLoadPic = 24, kDrawPic = 25, kShowPic = 26, kOverlayPic = 28;

// Picture 1: a blue box outline filled red, on white. Picture 2: a green line across.
const std::vector<uint8_t> kBox = {0xF0, 1, 0xF5, 20, 30, 120, 90, 20, 30,
                                   0xF0, 4, 0xF8, 60, 60, 0xFF};
const std::vector<uint8_t> kLine = {0xF0, 2, 0xF6, 0, 100, 159, 100, 0xFF};

struct GameRun {
  std::vector<uint16_t> screen;
  std::array<uint8_t, kPicSize> buf;
  int top;
  int status;
};

GameRun run_game(const std::vector<uint8_t>& logic0) {
  TempDir dir;
  GameSpec spec = minimal_game(logic0);
  spec_put(spec, ResType::picture, 1, kBox);
  spec_put(spec, ResType::picture, 2, kLine);
  make_game(dir, spec);
  HeadlessPlatform pf;
  Settings settings;
  settings.game_dir = dir.path();
  settings.cycle_limit = 1;
  Game g(pf, settings);
  const int status = program_run(g);
  std::fflush(stdout);
  return {std::vector<uint16_t>(pf.surface_pixels(), pf.surface_pixels() + kScreenWidth * kScreenHeight), g.pic.buf,
          g.screen.picture_top, status};
}

// The expected picture, worked out from the figures: white, the box's outline blue, its
// inside red, the line green on top when it is drawn.
uint8_t expected_visual(int x, int y, bool with_line) {
  if (with_line && y == 100) return 2;
  const bool edge = ((y == 30 || y == 90) && x >= 20 && x <= 120) ||
                    ((x == 20 || x == 120) && y >= 30 && y <= 90);
  if (edge) return 1;
  if (x > 20 && x < 120 && y > 30 && y < 90) return 4;
  return 15;
}

void expect_screen(const GameRun& r, bool line_on_screen) {
  ASSERT_EQ(r.status, 0);
  for (int y = 0; y < kScreenHeight; ++y) {
    const int py = y - r.top;
    for (int x = 0; x < kScreenWidth; ++x) {
      const uint16_t want =
          py >= 0 && py < kPicHeight ? palette[expected_visual(x / 2, py, line_on_screen)] : 0;
      ASSERT_EQ(r.screen[size_t(y * kScreenWidth + x)], want) << "screen " << x << "," << y;
    }
  }
}

TEST(PictureEndToEnd, DrawOverlayShowPutsBothPicturesOnTheScreen) {
  const GameRun r = run_game({kAssignN, 50, 1, kLoadPic, 50, kDrawPic, 50, kAssignN, 51, 2,
                          kLoadPic, 51, kOverlayPic, 51, kShowPic, 0});
  expect_screen(r, true);
  for (int y = 0; y < kPicHeight; ++y)
    for (int x = 0; x < kPicWidth; ++x)
      ASSERT_EQ(r.buf[size_t(y * kPicWidth + x)] & 0x0F, expected_visual(x, y, true)) << x << "," << y;
}

TEST(PictureEndToEnd, OverlayAfterShowStaysOffTheScreen) {
  const GameRun r = run_game({kAssignN, 50, 1, kLoadPic, 50, kDrawPic, 50, kShowPic, kAssignN, 51,
                          2, kLoadPic, 51, kOverlayPic, 51, 0});
  expect_screen(r, false);
  EXPECT_EQ(r.buf[size_t(100 * kPicWidth + 5)], 0x42);  // in the buffer all the same
}

}  // namespace
