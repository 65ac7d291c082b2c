// Web backend of the platform interface: the page's canvas, keys, clock and Web Audio.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>
#include "platform/platform.h"

// The browser cannot block: every sleep yields to the page (Asyncify), which meanwhile
// delivers keys, draws and plays sound. There are no threads: the ticker's pass runs on the
// main thread whenever its period has passed, before and after each sleep, and the audio
// callback is called by the page's audio node.
class WebPlatform : public Platform, private Harness {
 public:
  WebPlatform() = default;
  ~WebPlatform() override = default;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  // From the page: a key by its script name (ENTER, CTRL+s, a, ...), a quit, the audio.
  void key(const std::string& name, bool down);
  void quit();
  // Fills `len` bytes of signed 16-bit mono for the page's audio node; silence while paused.
  void audio_fill(uint8_t* stream, int len);
  int audio_rate() const { return audio_opened_ ? audio_freq_ : 0; }
  // Called after the game names itself (its id), which also names its save folder.
  std::function<void()> title_changed;
  // Called once as the second cycle begins: the game has run its first cycle, where games
  // name themselves.
  std::function<void()> first_cycle_done;
  Harness* harness() override { return first_cycle_done ? this : nullptr; }

  bool init(std::string& error) override;
  bool video_open(std::string& error) override;
  bool surface_must_lock() override { return false; }
  bool surface_lock() override { return true; }
  void surface_unlock() override {}
  uint16_t* surface_pixels() override { return surface_.data(); }
  int surface_pitch() override { return kSurfaceWidth; }
  void surface_update(int x, int y, int w, int h) override;

  bool events_setup(std::string& error) override;
  bool push_user_event(uint16_t type, uint16_t value) override;

  uint32_t ticks() override;
  void delay(uint32_t ms) override;
  void input_pause(uint32_t ms) override;  // rests until a key or a quit, at most 500 ms

  bool ticker_start(TickerPass pass, void* user, uint32_t period_ms) override;
  void ticker_wait() override;

  bool audio_open(int freq, int samples, AudioCallback callback, void* user,
                  std::string& error) override;
  // Sound off: no audio node; the sounds are mixed and dropped by the clock.
  bool audio_open_silent(int freq, int samples, AudioCallback callback, void* user,
                         std::string& error) override;
  void audio_pause(bool paused) override;  // the page rests its audio node while paused
  void audio_lock() override {}  // one thread: the audio node runs only while the game sleeps
  void audio_unlock() override {}
  void audio_close() override;

  void window_title(const std::string& name) override;
  // Each message window's text goes to the page too, for its live region (screen readers).
  void window_text(const std::string& text) override;

 protected:
  bool event_next(PlatformEvent& event, PollContext context) override;

 private:
  void present();      // the changed surface to the canvas
  void ticker_run();   // the ticker's pass when its period has passed
  void audio_catch_up();  // mixes and drops the sound of a page that does not ask for it
  void cycle_begin() override;

  std::vector<uint16_t> surface_ = std::vector<uint16_t>(kSurfaceWidth * kSurfaceHeight);
  std::vector<uint8_t> rgba_ = std::vector<uint8_t>(kSurfaceWidth * kSurfaceHeight * 4);
  int dirty_x0_ = kSurfaceWidth, dirty_y0_ = kSurfaceHeight, dirty_x1_ = 0, dirty_y1_ = 0;  // changed, not shown
  std::deque<PlatformEvent> queue_;
  bool quit_pending_ = false;
  bool timed_wait_ = false;  // the last poll was a timed window's, which sleeps until a key
  int cycles_begun_ = 0;
  double start_ms_ = 0;

  TickerPass ticker_pass_ = nullptr;
  void* ticker_user_ = nullptr;
  uint32_t ticker_period_ = 0;
  uint32_t ticker_next_ = 0;

  AudioCallback audio_callback_ = nullptr;
  void* audio_user_ = nullptr;
  bool audio_opened_ = false;
  bool audio_silent_ = false;  // no node pulls: the clock mixes everything
  bool audio_paused_ = true;  // a device opens paused
  int audio_freq_ = 0;
  uint32_t audio_pulled_ = 0;  // when the page last asked for samples
  uint32_t audio_done_ = 0;    // the moment up to which the sound has been mixed
  std::vector<uint8_t> audio_scratch_;
};
