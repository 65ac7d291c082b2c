// SDL 1.2 backend of the platform interface: the window, keyboard, time, ticker and audio.
#pragma once
#include <atomic>
#include <string>
#include <vector>
#include "platform/platform.h"
#include "platform/sdl/silent_audio.h"
#include "platform/sdl/window_layout.h"

struct SDL_Surface;
struct SDL_Thread;
struct SDL_mutex;
struct SDL_cond;

class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(WindowOptions window = {}) : window_(window) {}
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
  bool stop_pending() override;

  uint32_t ticks() override;
  void delay(uint32_t ms) override;
  void input_pause(uint32_t ms) override;  // sleeps at least 30 ms

  bool ticker_start(TickerPass pass, void* user, uint32_t period_ms) override;
  void ticker_wait() override;

  bool audio_open(int freq, int samples, AudioCallback callback, void* user,
                  std::string& error) override;
  bool audio_open_silent(int freq, int samples, AudioCallback callback, void* user,
                         std::string& error) override;
  void audio_pause(bool paused) override;
  void audio_lock() override;
  void audio_unlock() override;
  void audio_close() override;

  // "Tarnwick - NAME": the game's directory name at start, the game's id once it sets one.
  void window_title(const std::string& name) override;
  std::string window_caption() const;
  // Sends the rectangles changed since the last flush to the display, scaled, in one batch.
  // The backend flushes at every input poll and before every sleep.
  void display_flush();
  const WindowLayout& layout() const { return layout_; }

 protected:
  bool event_next(PlatformEvent& event, PollContext context) override;

 private:
  static int ticker_main(void* self);
  bool video_mode_set(std::string& error);  // the window or full screen for window_
  void fullscreen_toggle();
  void display_redraw();                    // the whole image again, bars included

  WindowOptions window_;
  WindowLayout layout_;
  int display_w_ = 0, display_h_ = 0;  // the desktop's size before the first video mode
  std::string caption_ = "Tarnwick";
  bool initialised_ = false;
  SDL_Surface* surface_ = nullptr;  // the 320x200 image the interpreter draws on
  SDL_Surface* screen_ = nullptr;   // the window's video surface, the image scaled into it
  bool screen32_ = false;           // screen_ has 32-bit pixels of format32_, else RGB565
  Rgb32Format format32_;
  std::vector<PixelRect> changed_;  // surface rectangles not yet sent to the display
  bool enter_swallowed_ = false;    // the key-up of an Alt+Enter is not the game's either
  uint32_t polled_at_ = 0;          // SDL tick of the last look for events
  uint32_t peeked_at_ = 0;          // SDL tick of stop_pending's last look for the close button
  SDL_Thread* ticker_ = nullptr;
  TickerPass ticker_pass_ = nullptr;
  void* ticker_user_ = nullptr;
  uint32_t ticker_period_ = 0;
  std::atomic<bool> ticker_stop_{false};  // set at shutdown so the wait cannot hang
  SDL_mutex* ticker_mutex_ = nullptr;     // with ticker_woken_: ticker_wait cuts the sleep short
  SDL_cond* ticker_wake_ = nullptr;
  bool ticker_woken_ = false;
  bool audio_opened_ = false;
  SilentAudio silent_;
};
