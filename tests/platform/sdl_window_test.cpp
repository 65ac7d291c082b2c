// The SDL backend against a real display (skipped without one; run it under xvfb-run).
// What the window shows is read back from the X server. The tests of this suite take turns
// (a lock in the test list) and put their window at 320,240, beside the windows of other
// test programs at 0,0, so that no other window covers it.
#include <gtest/gtest.h>
#include <SDL/SDL.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/game.h"
#include "fixture/fixture_game.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/x_screen.h"
#include "run/run.h"
#include "support/test_game.h"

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
    setenv("SDL_VIDEO_WINDOW_POS", "320,240", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed
    platform = new SdlPlatform(WindowOptions{1, false, false});  // the image pixel for pixel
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
  // The surface as RGB565 words, row after row.
  std::vector<uint16_t> surface() {
    std::vector<uint16_t> out;
    if (p->surface_must_lock() && !p->surface_lock()) return out;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) out.push_back(p->surface_pixels()[y * p->surface_pitch() + x]);
    if (p->surface_must_lock()) p->surface_unlock();
    return out;
  }
  void surface_fill(uint16_t (*colour)(int x, int y)) {
    if (p->surface_must_lock()) {
      ASSERT_TRUE(p->surface_lock());
    }
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) p->surface_pixels()[y * p->surface_pitch() + x] = colour(x, y);
    if (p->surface_must_lock()) p->surface_unlock();
  }
  static size_t differing(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    if (a.size() != b.size()) return SIZE_MAX;
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  }
  static inline SdlPlatform* platform = nullptr;
  static inline std::string setup_error;
  SdlPlatform* p = platform;
};

uint16_t gradient(int x, int y) { return uint16_t(x * 64 + y); }
uint16_t stripes(int x, int y) { return uint16_t(((x / 8 + y / 8) & 1) ? 0xF81F : 0x07E0); }

TEST_F(SdlWindow, OpensA320x200SurfaceThatCanBeDrawnAndShown) {
  EXPECT_EQ(p->window_caption(), "Tarnwick");
  ASSERT_GE(p->surface_pitch(), 320);
  bool locked = p->surface_must_lock();
  if (locked) {
    ASSERT_TRUE(p->surface_lock());
  }
  if (locked) p->surface_unlock();
  ASSERT_NE(p->surface_pixels(), nullptr);
  surface_fill(gradient);
  p->surface_update(0, 0, 320, 200);
  p->display_flush();
  std::vector<uint16_t> drawn = surface();
  EXPECT_EQ(differing(x_window_pixels(320, 200), drawn), 0u) << "pixels the window does not show";
  surface_fill(stripes);
  p->surface_update(300, 190, 100, 100);  // clipped, not dropped
  p->surface_update(10, 10, 0, 5);        // empty: nothing
  EXPECT_EQ(differing(x_window_pixels(320, 200), drawn), 0u) << "sent before the flush";
  p->display_flush();
  std::vector<uint16_t> shown = x_window_pixels(320, 200);
  ASSERT_EQ(shown.size(), drawn.size());
  EXPECT_EQ(shown[199 * 320 + 319], stripes(319, 199));  // inside the clipped rectangle
  EXPECT_EQ(shown[189 * 320 + 299], drawn[189 * 320 + 299]);  // outside it: not shown yet
  EXPECT_EQ(shown[10 * 320 + 10], drawn[10 * 320 + 10]);
}

// The title names the game: its directory at start, its id once the game sets one.
TEST_F(SdlWindow, TitleNamesTheGame) {
  p->window_title("mygame");
  EXPECT_EQ(p->window_caption(), "Tarnwick - mygame");
  p->window_title("");
  EXPECT_EQ(p->window_caption(), "Tarnwick");
}

// The same game and cycles, with the same random numbers, look the same in a window as in a
// headless run, pixel for pixel.
TEST_F(SdlWindow, ShowsWhatAHeadlessRunOfTheSameGameShows) {
  TempDir dir;
  Settings settings;
  settings.game_dir = make_game(dir, fixture_game_spec(kDefaultKey));
  settings.cycle_limit = 30;
  HeadlessPlatform headless;
  std::vector<uint16_t> expected;
  for (Platform* backend : {static_cast<Platform*>(p), static_cast<Platform*>(&headless)}) {
    auto g = std::make_unique<Game>(*backend, settings);
    g->logic.random_seed = 4242;  // the headless time of day would seed it otherwise
    testing::internal::CaptureStdout();
    ASSERT_EQ(program_run(*g), 0);
    testing::internal::GetCapturedStdout();
    p->display_flush();  // the last cycle's drawing, which the next poll would have sent
    if (backend == p) continue;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) expected.push_back(headless.surface_pixels()[y * 320 + x]);
  }
  std::vector<uint16_t> shown = x_window_pixels(320, 200);
  EXPECT_EQ(differing(shown, expected), 0u) << "pixels that differ from the headless screen";
  EXPECT_NE(shown[100 * 320 + 10], shown[20 * 320 + 10]);  // the game drew: grass under sky
}

// A window uncovered again is redrawn from the surface; the game does not see the event.
TEST_F(SdlWindow, ExposedWindowIsRedrawnFromTheSurface) {
  surface_fill(gradient);
  p->surface_update(0, 0, 320, 200);
  p->display_flush();
  surface_fill(stripes);  // not shown yet
  SDL_Event expose;
  expose.type = SDL_VIDEOEXPOSE;
  ASSERT_EQ(SDL_PushEvent(&expose), 0);
  PlatformEvent e;
  EXPECT_FALSE(p->poll_event(e, PollContext::drain));
  EXPECT_EQ(differing(x_window_pixels(320, 200), surface()), 0u) << "pixels not redrawn";
}

// Alt+Enter goes to full screen and back, and the game sees neither key. In full screen the
// window is the image at the largest scale that fits, not the whole display: SDL centres it
// on a black screen (ScaledWindow checks the pixels), so only the image is held.
TEST_F(SdlWindow, AltEnterSwitchesToAFullScreenAsLargeAsTheImage) {
  PlatformEvent e;
  while (p->poll_event(e, PollContext::drain)) {
  }
  auto alt_enter = [&] {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RETURN;
    key.key.keysym.mod = KMOD_LALT;
    EXPECT_EQ(SDL_PushEvent(&key), 0);
    key.type = SDL_KEYUP;
    EXPECT_EQ(SDL_PushEvent(&key), 0);
    EXPECT_FALSE(p->poll_event(e, PollContext::drain)) << "the game saw the key";
  };
  const XRect display = x_screen_rect(getenv("DISPLAY"));
  alt_enter();
  const SDL_Surface* full = SDL_GetVideoSurface();
  ASSERT_NE(full, nullptr);
  EXPECT_NE(full->flags & SDL_FULLSCREEN, 0u);
  const int s = scale_fitting(display.w, display.h, false);
  ASSERT_GE(s, 1);
  EXPECT_EQ(full->w, 320 * s);
  EXPECT_EQ(full->h, 200 * s);
  alt_enter();
  const SDL_Surface* window = SDL_GetVideoSurface();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->flags & SDL_FULLSCREEN, 0u);
  EXPECT_EQ(window->w, 320);
  EXPECT_EQ(window->h, 200);
}

// Mouse motion is dropped before it is queued: moving the mouse can never fill the queue.
TEST_F(SdlWindow, MouseMotionNeverReachesTheQueue) {
  PlatformEvent e;
  auto sweep = [&] {
    for (int i = 0; i < 300; ++i) EXPECT_TRUE(x_pointer_move(10 + i % 300, 10 + i % 180));
    p->delay(50);
    int queued = 0;
    while (p->poll_event(e, PollContext::drain)) ++queued;
    return queued;
  };
  while (p->poll_event(e, PollContext::drain)) {
  }
  EXPECT_EQ(sweep(), 0);
  // The same sweep with motion let through does fill the queue: the check above can fail.
  SDL_EventState(SDL_MOUSEMOTION, SDL_ENABLE);
  EXPECT_GT(sweep(), 10);
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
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

// The close button, asked about by a logic that runs on: while the game still looks for
// events it waits in the queue for the game to ask the quit question; once the game has
// looked for none for a while (a logic that never ends) it is a stop. Either way it stays
// queued for the next poll.
TEST_F(SdlWindow, CloseButtonStopsAGameThatHasStoppedPolling) {
  PlatformEvent e;
  // Timed from before the last poll, so that a loaded machine's pause after it cannot make
  // the wait look shorter than the game's 50 ms.
  const uint32_t start = p->ticks();
  while (p->poll_event(e, PollContext::drain)) {}
  SDL_Event close{};
  close.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&close), 0);
  if (p->ticks() - start < 40) {
    EXPECT_FALSE(p->stop_pending()) << "the game polled just now";
  }
  while (!p->stop_pending() && p->ticks() - start < 2000) p->delay(5);
  const uint32_t took = p->ticks() - start;
  EXPECT_GE(took, 50u);
  EXPECT_LT(took, 500u);
  ASSERT_TRUE(p->poll_event(e, PollContext::cycle));
  EXPECT_EQ(e.type, PlatformEvent::close);
  EXPECT_FALSE(p->stop_pending());
  EXPECT_FALSE(p->quit_requested());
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
