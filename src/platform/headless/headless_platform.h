// Headless backend: virtual clock, in-memory surface, scripted input, pumped audio.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>
#include "platform/headless/script.h"
#include "platform/headless/wav_writer.h"
#include "platform/platform.h"

// Runs are deterministic: time moves only when the interpreter sleeps, the ticker and the
// audio callback run on the calling thread at the virtual moments they are due, and the
// time of day starts at 2026-01-01 00:00:00.000 UTC.
class HeadlessPlatform : public Platform, public Harness {
 public:
  static constexpr int64_t kEpochSeconds = 1767225600;  // 2026-01-01 00:00:00 UTC

  HeadlessPlatform();
  ~HeadlessPlatform() override;  // calls finish()
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  // Scripted input. A bad line refuses the whole script: false, `error` = "FILE:LINE: why".
  bool load_script(const std::string& path, std::string& error);
  bool set_script_text(const std::string& text, std::string& error,
                       const std::string& name = "script");
  // On: the first per-cycle input poll after the script is used up (queue empty, no wait
  // pending) ends the run. The program sets it when no --cycles was given.
  void end_with_script(bool on) { end_with_script_ = on; }
  // Ctrl+C and SIGTERM end the run from now on, as a script's `quit` does.
  void signals_catch();
  // The audio output goes to this WAV file from now on (silence while paused).
  bool set_wav_path(const std::string& path, std::string& error);
  // Completes the WAV file; false if it could not be written. Safe to call twice.
  bool finish();

  // For tests and tools.
  void inject_event(const PlatformEvent& e) { queue_.push_back(e); }
  size_t queued_events() const { return queue_.size(); }
  bool script_used_up() const { return next_ >= steps_.size(); }
  uint64_t pending_wait() const { return wait_left_; }
  uint64_t cycles_begun() const { return cycles_; }
  uint64_t surface_updates() const { return updates_; }
  uint64_t audio_samples() const { return audio_done_; }  // samples pumped since audio_open
  bool write_screenshot(const std::string& path) const;
  // A `shot` line of the script could not write its file.
  bool script_write_failed() const { return script_write_failed_; }
  // The run ended because the script was used up while the game waited for a key.
  bool input_exhausted() const { return input_exhausted_; }

  // Called by the `state FILE` script line; set by the program entry, which reports a
  // file it could not write.
  std::function<void(const std::string& path)> state_writer;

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
  bool stop_pending() override;  // Ctrl+C, SIGTERM or a quit already seen

  uint32_t ticks() override { return uint32_t(now_); }
  void delay(uint32_t ms) override { advance(ms); }
  void time_of_day(int64_t& seconds, int& millis) override;

  bool ticker_start(TickerPass pass, void* user, uint32_t period_ms) override;
  void ticker_wait() override;

  bool audio_open(int freq, int samples, AudioCallback callback, void* user,
                  std::string& error) override;
  // As audio_open, but what the callback gives is not heard: the WAV file gets silence.
  bool audio_open_silent(int freq, int samples, AudioCallback callback, void* user,
                         std::string& error) override;
  void audio_pause(bool paused) override { audio_paused_ = paused; }
  void audio_lock() override { ++audio_locks_; }
  void audio_unlock() override;
  void audio_close() override;

  void cycle_begin() override;
  void window_text(const std::string& text) override;
  bool trace_line(const std::string& line) override;
  Harness* harness() override { return this; }

 protected:
  bool event_next(PlatformEvent& event, PollContext context) override;

 private:
  void advance(uint32_t ms);
  void pump_audio();
  void run_script();  // runs lines until one queues events, waits, quits or the end
  void run_step(const ScriptStep& step);
  bool pop(PlatformEvent& event);
  void push_key(PlatformEvent::Type type, const KeyStroke& k);

  std::vector<uint16_t> surface_;
  uint64_t updates_ = 0;
  uint64_t now_ = 0;  // virtual milliseconds
  bool advancing_ = false;

  std::deque<PlatformEvent> queue_;
  std::vector<ScriptStep> steps_;
  std::string script_name_ = "script";
  size_t next_ = 0;
  uint64_t wait_left_ = 0;
  uint64_t cycles_ = 0;
  bool end_with_script_ = false;
  bool script_write_failed_ = false;
  bool input_exhausted_ = false;
  bool signals_ = false;  // signals_catch() was called
  static constexpr uint64_t kBusyPolls = 10000;  // empty polls in one cycle that mean waiting
  uint64_t empty_polls_ = 0;                      // empty per-cycle polls since the cycle began

  TickerPass ticker_pass_ = nullptr;
  void* ticker_user_ = nullptr;
  uint32_t ticker_period_ = 0;
  uint64_t ticker_next_ = 0;

  AudioCallback audio_callback_ = nullptr;
  void* audio_user_ = nullptr;
  bool audio_opened_ = false;
  bool audio_silent_ = false;
  bool audio_paused_ = true;  // a device opens paused
  int audio_locks_ = 0;
  uint32_t audio_freq_ = 44100;
  uint32_t audio_buffer_samples_ = 1024;
  uint64_t audio_start_ = 0;
  uint64_t audio_done_ = 0;
  std::vector<uint8_t> audio_buffer_;
  WavWriter wav_;
};
