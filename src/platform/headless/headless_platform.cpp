// Headless backend: virtual clock, in-memory surface, scripted input, pumped audio.
#include "platform/headless/headless_platform.h"
#include <cstdio>

HeadlessPlatform::HeadlessPlatform() : surface_(kWidth * kHeight, 0) {}
HeadlessPlatform::~HeadlessPlatform() = default;

bool HeadlessPlatform::init(std::string&) { return true; }
bool HeadlessPlatform::video_open(std::string&) { return true; }
void HeadlessPlatform::surface_update(int, int, int, int) { ++updates_; }
bool HeadlessPlatform::events_setup(std::string&) { return true; }

bool HeadlessPlatform::poll_event(PlatformEvent& event, PollContext) {
  if (queue_.empty()) return false;
  event = queue_.front();
  queue_.pop_front();
  return true;
}

bool HeadlessPlatform::push_user_event(uint16_t type, uint16_t value) {
  PlatformEvent e;
  e.type = PlatformEvent::user;
  e.user_type = type;
  e.user_value = value;
  queue_.push_back(e);
  return true;
}

void HeadlessPlatform::time_of_day(int64_t& seconds, int& millis) {
  seconds = 1767225600 + now_ / 1000;
  millis = static_cast<int>(now_ % 1000);
}

bool HeadlessPlatform::ticker_start(TickerPass pass, void* user, uint32_t period_ms) {
  ticker_pass_ = pass;
  ticker_user_ = user;
  ticker_period_ = period_ms;
  return true;
}

bool HeadlessPlatform::audio_open(int, int, AudioCallback callback, void* user, std::string&) {
  audio_callback_ = callback;
  audio_user_ = user;
  return true;
}

void HeadlessPlatform::audio_close() { audio_callback_ = nullptr; }
void HeadlessPlatform::cycle_begin() {}

void HeadlessPlatform::window_text(const std::string& text) {
  std::fprintf(stderr, "window: %s\n", text.c_str());
}

void HeadlessPlatform::advance(uint32_t ms) { now_ += ms; }
