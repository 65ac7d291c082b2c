// Headless backend: virtual clock, in-memory surface, scripted input, pumped audio.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>
#include "platform/platform.h"

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform();
  ~HeadlessPlatform() override;
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  bool init(std::string& error) override;
  bool video_open(std::string& error) override;
  bool surface_must_lock() override { return false; }
  bool surface_lock() override { return true; }
  void surface_unlock() override {}
  uint16_t* surface_pixels() override { return surface_.data(); }
  int surface_pitch() override { return kWidth; }
  void surface_update(int x, int y, int w, int h) override;

  bool events_setup(std::string& error) override;
  bool poll_event(PlatformEvent& event, PollContext context) override;
  bool push_user_event(uint16_t type, uint16_t value) override;

  uint32_t ticks() override { return now_; }
  void delay(uint32_t ms) override { advance(ms); }
  void time_of_day(int64_t& seconds, int& millis) override;

  bool ticker_start(TickerPass pass, void* user, uint32_t period_ms) override;
  void ticker_wait() override {}

  bool audio_open(int freq, int samples, AudioCallback callback, void* user,
                  std::string& error) override;
  void audio_pause(bool paused) override { audio_paused_ = paused; }
  void audio_lock() override {}
  void audio_unlock() override {}
  void audio_close() override;

  void cycle_begin() override;
  bool headless() const override { return true; }
  void window_text(const std::string& text) override;

  static constexpr int kWidth = 320, kHeight = 200;

 private:
  void advance(uint32_t ms);

  std::vector<uint16_t> surface_;
  uint32_t now_ = 0;
  int updates_ = 0;
  std::deque<PlatformEvent> queue_;
  TickerPass ticker_pass_ = nullptr;
  void* ticker_user_ = nullptr;
  uint32_t ticker_period_ = 0;
  AudioCallback audio_callback_ = nullptr;
  void* audio_user_ = nullptr;
  bool audio_paused_ = true;
};
