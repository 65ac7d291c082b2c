// Web backend of the platform interface: the page's canvas, keys, clock and Web Audio.
#include "platform/web/web_platform.h"

#include <emscripten.h>
#include <algorithm>
#include <cstring>

#include "platform/headless/key_names.h"
#include "platform/png_writer.h"

namespace {
// A page that has not asked for samples for this long has no sound running (no key or tap
// yet, or the browser stopped it): the sound must go on all the same, as games wait for
// its end.
constexpr uint32_t kAudioStallMs = 250;
// The longest rest of a wait for the player: a key or a quit ends it at once, so it only
// bounds how late the clock and a sound that no audio node pulls are brought up to date.
constexpr uint32_t kPlayerWaitMs = 500;
// The rest of a wait for a key that ends by itself: its end is counted in 50 ms ticks.
constexpr uint32_t kTimedWaitMs = 50;

// The page draws the RGBA image on its canvas and shows the title; a page without them
// (a test under node) simply has nothing to show.
EM_JS(void, page_present, (const uint8_t* rgba, int x, int y, int w, int h), {
  if (Module.twPresent) Module.twPresent(rgba, x, y, w, h);
});
EM_JS(void, page_title, (const char* name), {
  if (Module.twTitle) Module.twTitle(UTF8ToString(name));
});
EM_JS(void, page_window_text, (const char* text), {
  if (Module.twWindow) Module.twWindow(UTF8ToString(text));
});
// Sleeps until the page has a key or a quit for the interpreter, or `ms` have passed.
EM_ASYNC_JS(void, page_wait_for_input, (int ms), {
  await new Promise((wake) => {
    const timer = setTimeout(() => Module.twWake(), ms);
    Module.twWake = () => {
      clearTimeout(timer);
      Module.twWake = null;
      wake();
    };
  });
});
EM_JS(void, page_wake, (), {
  if (Module.twWake) Module.twWake();
});
EM_JS(void, page_audio_open, (int rate), {
  if (Module.twAudioOpen) Module.twAudioOpen(rate);
});
EM_JS(void, page_audio_pause, (int paused), {
  if (Module.twAudioPause) Module.twAudioPause(paused !== 0);
});
}  // namespace

bool WebPlatform::init(std::string&) {
  start_ms_ = emscripten_get_now();
  return true;
}

bool WebPlatform::video_open(std::string&) {
  std::fill(surface_.begin(), surface_.end(), 0);
  surface_update(0, 0, kSurfaceWidth, kSurfaceHeight);
  return true;
}

// The rectangles changed since the last showing are joined into one, clipped to the surface.
void WebPlatform::surface_update(int x, int y, int w, int h) {
  const int x1 = int(std::min<int64_t>(int64_t(x) + std::max(w, 0), kSurfaceWidth));
  const int y1 = int(std::min<int64_t>(int64_t(y) + std::max(h, 0), kSurfaceHeight));
  x = std::max(x, 0);
  y = std::max(y, 0);
  if (x >= x1 || y >= y1) return;
  dirty_x0_ = std::min(dirty_x0_, x);
  dirty_y0_ = std::min(dirty_y0_, y);
  dirty_x1_ = std::max(dirty_x1_, x1);
  dirty_y1_ = std::max(dirty_y1_, y1);
}

// Only the pixels that differ from what the canvas shows are handed over: a rectangle the
// interpreter marks but draws the same is not shown again, and a figure that cycles its
// cels in place has the page copy and compose its own few rows, not the whole canvas.
void WebPlatform::present() {
  if (dirty_x0_ >= dirty_x1_ || dirty_y0_ >= dirty_y1_) return;
  int x0 = kSurfaceWidth, y0 = kSurfaceHeight, x1 = 0, y1 = 0;
  for (int y = dirty_y0_; y < dirty_y1_; ++y) {
    const uint16_t* in = surface_.data() + size_t(y) * kSurfaceWidth;
    uint8_t* out = rgba_.data() + (size_t(y) * kSurfaceWidth + size_t(dirty_x0_)) * 4;
    for (int x = dirty_x0_; x < dirty_x1_; ++x, out += 4) {
      uint8_t rgba[4] = {0, 0, 0, 255};
      rgb565_expand(in[x], rgba[0], rgba[1], rgba[2]);
      if (std::memcmp(out, rgba, 4) == 0) continue;
      std::memcpy(out, rgba, 4);
      x0 = std::min(x0, x);
      x1 = std::max(x1, x + 1);
      y0 = std::min(y0, y);
      y1 = y + 1;
    }
  }
  dirty_x0_ = kSurfaceWidth;
  dirty_y0_ = kSurfaceHeight;
  dirty_x1_ = dirty_y1_ = 0;
  if (x0 < x1) page_present(rgba_.data(), x0, y0, x1 - x0, y1 - y0);
}

// ---- Events ----

bool WebPlatform::events_setup(std::string&) { return true; }

void WebPlatform::key(const std::string& name, bool down) {
  KeyStroke k;
  if (!key_name_parse(name, k)) return;  // a key the games never see
  PlatformEvent e;
  e.type = down ? PlatformEvent::key_down : PlatformEvent::key_up;
  e.sym = k.sym;
  e.mod = k.mod;
  e.unicode = down ? k.unicode : 0;
  queue_.push_back(e);
  page_wake();
}

bool WebPlatform::event_next(PlatformEvent& event, PollContext context) {
  present();
  ticker_run();
  audio_catch_up();
  if (quit_pending_ && !quit_requested()) {
    event = PlatformEvent{};
    event.type = PlatformEvent::quit;
    return true;
  }
  // Only a timed window's poll that found nothing makes the next sleep wait for a key.
  timed_wait_ = queue_.empty() && context == PollContext::modal_timed;
  if (queue_.empty()) return false;
  event = queue_.front();
  queue_.pop_front();
  return true;
}

bool WebPlatform::push_user_event(uint16_t type, uint16_t value) {
  queue_.push_back(PlatformEvent::program_event(type, value));
  return true;
}

void WebPlatform::cycle_begin() {
  if (++cycles_begun_ < 2 || !first_cycle_done) return;
  const std::function<void()> done = std::move(first_cycle_done);
  first_cycle_done = nullptr;
  done();
}

// ---- Time and the ticker ----

uint32_t WebPlatform::ticks() { return uint32_t(emscripten_get_now() - start_ms_); }

// Every sleep hands the page a turn: it draws, takes keys and feeds the audio meanwhile.
// A window that closes by itself polls for ENTER or ESC every 10 ms until its time, counted
// in 50 ms ticks, is up: it sleeps a tick at a time instead, woken at once by a key.
void WebPlatform::delay(uint32_t ms) {
  present();
  ticker_run();
  if (timed_wait_ && queue_.empty() && !quit_pending_) page_wait_for_input(int(std::max(ms, kTimedWaitMs)));
  else emscripten_sleep(ms);
  timed_wait_ = false;
  ticker_run();
  audio_catch_up();
}

// A wait for the player sleeps until a key comes rather than waking every few ms to look:
// nothing else happens in such a wait, and each wake-up costs the page a rewind of the
// interpreter's stack and the browser a task.
void WebPlatform::input_pause(uint32_t ms) {
  present();
  ticker_run();
  if (queue_.empty() && !quit_pending_) page_wait_for_input(int(std::max(ms, kPlayerWaitMs)));
  ticker_run();
  audio_catch_up();
}

void WebPlatform::quit() {
  quit_pending_ = true;
  page_wake();
}

void WebPlatform::ticker_run() {
  if (ticker_pass_ == nullptr) return;
  const uint32_t now = ticks();
  if (int32_t(now - ticker_next_) < 0) return;
  ticker_next_ = now + ticker_period_;
  if (!ticker_pass_(ticker_user_)) ticker_pass_ = nullptr;
}

bool WebPlatform::ticker_start(TickerPass pass, void* user, uint32_t period_ms) {
  if (ticker_pass_ != nullptr || pass == nullptr) return false;  // one ticker at a time
  ticker_pass_ = pass;
  ticker_user_ = user;
  ticker_period_ = period_ms;
  ticker_next_ = ticks();
  return true;
}

// The pass runs on this thread, so none is running now; the owner has asked it to end.
void WebPlatform::ticker_wait() { ticker_pass_ = nullptr; }

// ---- Audio ----

// The device with the page's audio node: the silent device, then the node that pulls from it.
bool WebPlatform::audio_open(int freq, int samples, AudioCallback callback, void* user, std::string& error) {
  audio_open_silent(freq, samples, callback, user, error);
  audio_silent_ = false;
  page_audio_open(freq);
  return true;
}

bool WebPlatform::audio_open_silent(int freq, int, AudioCallback callback, void* user, std::string&) {
  audio_callback_ = callback;
  audio_user_ = user;
  audio_freq_ = freq;
  audio_opened_ = true;
  audio_paused_ = true;
  audio_silent_ = true;
  return true;
}

// The interpreter pauses the device whenever no sound plays: the page then stops asking for
// silence several times a second.
void WebPlatform::audio_pause(bool paused) {
  if (paused == audio_paused_) return;
  audio_paused_ = paused;
  if (!paused) audio_pulled_ = ticks();  // the page's node is given time to wake first
  if (audio_opened_ && !audio_silent_) page_audio_pause(paused ? 1 : 0);
}

void WebPlatform::audio_catch_up() {
  const uint32_t now = ticks();
  if (!audio_opened_ || audio_paused_ || audio_callback_ == nullptr ||
      (!audio_silent_ && now - audio_pulled_ < kAudioStallMs)) {
    audio_done_ = now;
    return;
  }
  const uint32_t ms = std::min(now - audio_done_, 1000u);  // a page asleep for long skips ahead
  audio_done_ = now;
  audio_scratch_.resize(size_t(ms) * size_t(audio_freq_) / 1000 * 2);
  if (!audio_scratch_.empty()) audio_callback_(audio_user_, audio_scratch_.data(), int(audio_scratch_.size()));
}

void WebPlatform::audio_fill(uint8_t* stream, int len) {
  audio_pulled_ = ticks();
  if (!audio_opened_ || audio_paused_ || audio_callback_ == nullptr) {
    std::memset(stream, 0, size_t(len));
    return;
  }
  audio_callback_(audio_user_, stream, len);
}

void WebPlatform::audio_close() {
  audio_opened_ = false;
  audio_callback_ = nullptr;
}

void WebPlatform::window_title(const std::string& name) {
  page_title(name.c_str());
  if (title_changed) title_changed();
}
void WebPlatform::window_text(const std::string& text) { page_window_text(text.c_str()); }
