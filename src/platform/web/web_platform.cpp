// Web backend of the platform interface: the page's canvas, keys, clock and Web Audio.
#include "platform/web/web_platform.h"

#include <emscripten.h>
#include <algorithm>
#include <cstring>
#include <ctime>

#include "platform/headless/key_names.h"
#include "platform/png_writer.h"

namespace {
constexpr uint32_t kFrameMs = 16;  // the shortest rest of a wait for the player

// The page draws the RGBA image on its canvas and shows the title; a page without them
// (a test under node) simply has nothing to show.
EM_JS(void, page_present, (const uint8_t* rgba, int width, int height), {
  if (Module.twPresent) Module.twPresent(rgba, width, height);
});
EM_JS(void, page_title, (const char* name), {
  if (Module.twTitle) Module.twTitle(UTF8ToString(name));
});
EM_JS(void, page_window_text, (const char* text), {
  if (Module.twWindow) Module.twWindow(UTF8ToString(text));
});
EM_JS(void, page_audio_open, (int rate), {
  if (Module.twAudioOpen) Module.twAudioOpen(rate);
});
}  // namespace

bool WebPlatform::init(std::string&) {
  start_ms_ = emscripten_get_now();
  return true;
}

bool WebPlatform::video_open(std::string&) {
  std::fill(surface_.begin(), surface_.end(), 0);
  dirty_ = true;
  return true;
}

void WebPlatform::surface_update(int, int, int, int) { dirty_ = true; }

// The whole image each time something changed: 256 KB once a frame at most is cheap beside
// the page's own drawing, and the canvas keeps no partial state to go wrong.
void WebPlatform::present() {
  if (!dirty_) return;
  dirty_ = false;
  uint8_t* out = rgba_.data();
  for (uint16_t c : surface_) {
    rgb565_expand(c, out[0], out[1], out[2]);
    out[3] = 255;
    out += 4;
  }
  page_present(rgba_.data(), kSurfaceWidth, kSurfaceHeight);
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
}

bool WebPlatform::event_next(PlatformEvent& event, PollContext context) {
  present();
  ticker_run();
  if (quit_pending_ && !quit_requested()) {
    event = PlatformEvent{};
    event.type = PlatformEvent::quit;
    return true;
  }
  (void)context;
  if (queue_.empty()) return false;
  event = queue_.front();
  queue_.pop_front();
  return true;
}

bool WebPlatform::push_user_event(uint16_t type, uint16_t value) {
  PlatformEvent e;
  e.type = PlatformEvent::user;
  e.user_type = type;
  e.user_value = value;
  queue_.push_back(e);
  return true;
}

// ---- Time and the ticker ----

uint32_t WebPlatform::ticks() { return uint32_t(emscripten_get_now() - start_ms_); }

// Every sleep hands the page a turn: it draws, takes keys and feeds the audio meanwhile.
void WebPlatform::delay(uint32_t ms) {
  present();
  ticker_run();
  emscripten_sleep(ms);
  ticker_run();
}

void WebPlatform::input_pause(uint32_t ms) { delay(std::max(ms, kFrameMs)); }

void WebPlatform::time_of_day(int64_t& seconds, int& millis) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  seconds = int64_t(now.tv_sec);
  millis = int(now.tv_nsec / 1000000);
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

bool WebPlatform::audio_open(int freq, int, AudioCallback callback, void* user, std::string&) {
  audio_callback_ = callback;
  audio_user_ = user;
  audio_freq_ = freq;
  audio_opened_ = true;
  audio_paused_ = true;
  page_audio_open(freq);
  return true;
}

void WebPlatform::audio_fill(uint8_t* stream, int len) {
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

void WebPlatform::window_title(const std::string& name) { page_title(name.c_str()); }
void WebPlatform::window_text(const std::string& text) { page_window_text(text.c_str()); }
