// SDL 1.2 backend of the platform interface: the window, keyboard, time, ticker and audio.
#pragma once
#include <atomic>
#include <string>
#include "platform/platform.h"

struct SDL_Surface;
struct SDL_Thread;

class SdlPlatform : public Platform {
 public:
  SdlPlatform() = default;
  ~SdlPlatform() override;  // closes the audio, waits for the ticker, shuts SDL down
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  bool init(std::string& error) override;
  bool video_open(std::string& error) override;
  bool surface_must_lock() override;
  bool surface_lock() override;
  void surface_unlock() override;
  uint16_t* surface_pixels() override;
  int surface_pitch() override;
  void surface_update(int x, int y, int w, int h) override;

  bool events_setup(std::string& error) override;
  bool push_user_event(uint16_t type, uint16_t value) override;

  uint32_t ticks() override;
  void delay(uint32_t ms) override;
  void time_of_day(int64_t& seconds, int& millis) override;

  bool ticker_start(TickerPass pass, void* user, uint32_t period_ms) override;
  void ticker_wait() override;

  bool audio_open(int freq, int samples, AudioCallback callback, void* user,
                  std::string& error) override;
  void audio_pause(bool paused) override;
  void audio_lock() override;
  void audio_unlock() override;
  void audio_close() override;

  std::string window_caption() const;

 protected:
  bool event_next(PlatformEvent& event, PollContext context) override;

 private:
  static int ticker_main(void* self);

  bool initialised_ = false;
  SDL_Surface* surface_ = nullptr;
  SDL_Thread* ticker_ = nullptr;
  TickerPass ticker_pass_ = nullptr;
  void* ticker_user_ = nullptr;
  uint32_t ticker_period_ = 0;
  std::atomic<bool> ticker_stop_{false};  // set at shutdown so the wait cannot hang
  bool audio_opened_ = false;
};
