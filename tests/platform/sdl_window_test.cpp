// The SDL backend against a real display (skipped without one; run it under xvfb-run).
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_platform.h"

namespace {

bool have_display() {
  const char* d = std::getenv("DISPLAY");
  return d != nullptr && *d != 0;
}

struct Counter {
  std::atomic<int> passes{0};
  std::atomic<bool> stop{false};
};

bool count_pass(void* user) {
  auto* c = static_cast<Counter*>(user);
  if (c->stop) return false;
  ++c->passes;
  return true;
}

void count_audio(void* user, uint8_t*, int len) {
  static_cast<std::atomic<int>*>(user)->fetch_add(len);
}

// One window for the whole suite: a display server may reset between clients, and a
// program opens its window once.
class SdlWindow : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!have_display()) return;
    platform = new SdlPlatform;
    std::string error;
    bool ok = platform->init(error) && platform->video_open(error) && platform->events_setup(error);
    if (!ok) setup_error = error.empty() ? "failed" : error;
  }
  static void TearDownTestSuite() {
    delete platform;
    platform = nullptr;
  }
  void SetUp() override {
    if (!have_display()) {
      GTEST_SKIP() << "no display (run under xvfb-run -a)";
    }
    ASSERT_TRUE(setup_error.empty()) << setup_error;
  }
  static inline SdlPlatform* platform = nullptr;
  static inline std::string setup_error;
  SdlPlatform* p = platform;
};

TEST_F(SdlWindow, OpensA320x200SurfaceThatCanBeDrawnAndShown) {
  EXPECT_EQ(p->window_caption(), "Tarnwick");
  ASSERT_GE(p->surface_pitch(), 320);
  bool locked = p->surface_must_lock();
  if (locked) {
    ASSERT_TRUE(p->surface_lock());
  }
  uint16_t* px = p->surface_pixels();
  ASSERT_NE(px, nullptr);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) px[y * p->surface_pitch() + x] = uint16_t(x * 64 + y);
  EXPECT_EQ(px[199 * p->surface_pitch() + 319], uint16_t(319 * 64 + 199));
  if (locked) p->surface_unlock();
  p->surface_update(0, 0, 320, 200);
  p->surface_update(300, 190, 100, 100);  // clipped, not dropped
  p->surface_update(10, 10, 0, 5);        // empty: nothing
}

TEST_F(SdlWindow, ProgramEventsComeBackThroughTheQueue) {
  PlatformEvent e;
  while (p->poll_event(e, PollContext::drain)) {
  }
  ASSERT_TRUE(p->push_user_event(3, 41));
  ASSERT_TRUE(p->push_user_event(3, 42));
  ASSERT_TRUE(p->poll_event(e, PollContext::cycle));
  EXPECT_EQ(e.type, PlatformEvent::user);
  EXPECT_EQ(e.user_type, 3);
  EXPECT_EQ(e.user_value, 41);
  ASSERT_TRUE(p->poll_event(e, PollContext::cycle));
  EXPECT_EQ(e.user_value, 42);
}

TEST_F(SdlWindow, TickerRunsOnItsThreadUntilToldToStop) {
  Counter c;
  ASSERT_TRUE(p->ticker_start(count_pass, &c, 5));
  uint32_t start = p->ticks();
  while (c.passes < 3 && p->ticks() - start < 5000) p->delay(5);
  EXPECT_GE(c.passes, 3);
  c.stop = true;
  p->ticker_wait();
  int after = c.passes;
  p->delay(30);
  EXPECT_EQ(c.passes, after);
}

TEST_F(SdlWindow, AudioCallbackRunsOnceUnpaused) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed
  std::atomic<int> bytes{0};
  std::string error;
  ASSERT_TRUE(p->audio_open(44100, 1024, count_audio, &bytes, error)) << error;
  p->delay(50);
  EXPECT_EQ(bytes, 0);  // opened paused
  p->audio_pause(false);
  uint32_t start = p->ticks();
  while (bytes == 0 && p->ticks() - start < 5000) p->delay(5);
  p->audio_lock();
  int seen = bytes;
  p->audio_unlock();
  EXPECT_GT(seen, 0);
  EXPECT_EQ(seen % 2048, 0);
  p->audio_close();
}

// Last in the suite: once a quit is seen it stays requested.
TEST_F(SdlWindow, CtrlCInTheTerminalBecomesAQuitThatStaysRequested) {
  std::raise(SIGINT);  // what the terminal sends; SDL turns it into a quit event
  PlatformEvent e;
  bool quit = false;
  for (int i = 0; i < 300 && !quit; ++i) {
    while (!quit && p->poll_event(e, PollContext::drain)) quit = e.type == PlatformEvent::quit;
    if (!quit) p->delay(5);
  }
  ASSERT_TRUE(quit);
  EXPECT_FALSE(p->poll_event(e, PollContext::drain));  // emptying the queue does not lose it
  ASSERT_TRUE(p->poll_event(e, PollContext::cycle));
  EXPECT_EQ(e.type, PlatformEvent::quit);
}

}  // namespace
