// shake.screen: moved frames shown one after another with a sleep between, then the
// screen exactly as it was.
#include <gtest/gtest.h>

#include <csignal>

#include "core/game.h"
#include "platform/stop_signal.h"
#include "screen/probe_platform.h"
#include "screen/screen.h"

namespace {
TEST(ShakeScreen, MovesTheImageSleepsEachFrameAndPutsItBack) {
  ProbePlatform pf;
  Game g(pf);
  screen_init(g);
  for (int i = 0; i < kPicSize; ++i) g.pic.buf[size_t(i)] = uint8_t(0x40 | (i * 7 % 16));
  picture_show(g);
  const ScreenImage before = surface_snapshot(g);
  pf.updates.clear();
  const uint32_t start = pf.ticks();
  screen_shake(g, 2);
  EXPECT_EQ(surface_snapshot(g), before);
  // Each shake: four moved frames and the image back, each shown whole, 50 ms apiece.
  EXPECT_EQ(pf.updates.size(), 10u);
  EXPECT_EQ(pf.ticks() - start, 500u);
  // A moved frame differs from the image; what it leaves bare is black.
  surface_put(g, before, 4, 0);
  const ScreenImage moved = surface_snapshot(g);
  EXPECT_NE(moved, before);
  EXPECT_EQ(moved[0], 0);
  EXPECT_EQ(moved[10], before[6]);
}

// Ctrl+C during a long shake ends it at once with the screen put back, so that the run can
// end instead of shaking on for a minute.
TEST(ShakeScreen, ACtrlCEndsTheShakingWithTheScreenPutBack) {
  ProbePlatform pf;
  Game g(pf);
  screen_init(g);
  for (int i = 0; i < kPicSize; ++i) g.pic.buf[size_t(i)] = uint8_t(0x40 | (i * 5 % 16));
  picture_show(g);
  const ScreenImage before = surface_snapshot(g);
  stop_signals_catch();
  std::raise(SIGINT);
  const uint32_t start = pf.ticks();
  screen_shake(g, 255);
  const uint32_t took = pf.ticks() - start;
  stop_signals_catch();  // clears the note for what runs after
  EXPECT_LT(took, 250u);
  EXPECT_EQ(surface_snapshot(g), before);
}
}  // namespace
