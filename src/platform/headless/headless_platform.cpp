// Headless backend: virtual clock, in-memory surface, scripted input, pumped audio.
#include "platform/headless/headless_platform.h"
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include "platform/png_writer.h"
#include "platform/stop_signal.h"

HeadlessPlatform::HeadlessPlatform() : surface_(size_t(kSurfaceWidth) * kSurfaceHeight, 0) {}

HeadlessPlatform::~HeadlessPlatform() { finish(); }

// A directory opens as a stream that reads nothing: it is refused, not taken as an empty
// script, and so is a file whose reading fails part of the way.
bool HeadlessPlatform::load_script(const std::string& path, std::string& error) {
  struct stat st {};
  std::FILE* f = nullptr;
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) errno = EISDIR;
  else f = std::fopen(path.c_str(), "rb");
  std::string text;
  bool ok = f != nullptr;
  char buf[4096];
  for (size_t n; ok && (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  if (f != nullptr) {
    ok = !std::ferror(f);
    std::fclose(f);
  }
  if (!ok) {
    error = path + ": cannot read the script: " + std::strerror(errno);
    return false;
  }
  return set_script_text(text, error, path);
}

bool HeadlessPlatform::set_script_text(const std::string& text, std::string& error,
                                       const std::string& name) {
  std::vector<ScriptStep> steps;
  if (!script_parse(text, name, steps, error)) return false;
  steps_ = std::move(steps);
  script_name_ = name;
  next_ = 0;
  wait_left_ = 0;
  return true;
}

void HeadlessPlatform::signals_catch() {
  stop_signals_catch();
  signals_ = true;
}

bool HeadlessPlatform::set_wav_path(const std::string& path, std::string& error) {
  return wav_.open(path, error);
}

bool HeadlessPlatform::finish() { return wav_.close(); }

bool HeadlessPlatform::write_screenshot(const std::string& path) const {
  return png_write_rgb565(path, surface_.data(), kSurfaceWidth, kSurfaceHeight, kSurfaceWidth);
}

bool HeadlessPlatform::init(std::string&) { return true; }
bool HeadlessPlatform::video_open(std::string&) { return true; }
void HeadlessPlatform::surface_update(int, int, int, int) { ++updates_; }
bool HeadlessPlatform::events_setup(std::string&) { return true; }

// ---- Events and the script ----

bool HeadlessPlatform::pop(PlatformEvent& event) {
  if (queue_.empty()) return false;
  event = queue_.front();
  queue_.pop_front();
  return true;
}

// A wait without a timer that finds nothing queued would sleep in a window before the
// player's key came: that much virtual time passes first, the clock and the audio going on
// (a sound under a message window is in the WAV). A wait with a timer sleeps by itself.
bool HeadlessPlatform::event_next(PlatformEvent& event, PollContext context) {
  if (pop(event)) return true;
  if (context == PollContext::drain) return false;  // emptying the queue reads no script
  if (context == PollContext::modal) advance(kPlayerPauseMs);
  for (;;) {
    if (signals_ && !quit_requested() && stop_signalled()) quit_request();  // Ctrl+C, SIGTERM
    if (!quit_requested()) run_script();
    if (quit_requested()) {
      event = PlatformEvent{};
      event.type = PlatformEvent::quit;
      return true;
    }
    if (pop(event)) return true;
    if (context == PollContext::cycle && end_with_script_ && wait_left_ == 0 && script_used_up()) {
      quit_request();  // the last line's wait is over: the run is done
      continue;
    }
    // A game that polls over and over within one cycle (a loop on have.key) waits for a
    // key as surely as a modal wait does, and is answered the same way.
    bool busy = context == PollContext::cycle && ++empty_polls_ > kBusyPolls;
    if (context != PollContext::modal && !busy) return false;
    if (wait_left_ > 0) {
      wait_left_ = 0;  // a wait for a key without a timer: the next lines answer it
      continue;
    }
    std::fprintf(stderr, "headless: input exhausted\n");
    input_exhausted_ = true;
    quit_request();
  }
}

bool HeadlessPlatform::stop_pending() {
  if (signals_ && !quit_requested() && stop_signalled()) quit_request();
  return quit_requested();
}

void HeadlessPlatform::run_script() {
  while (queue_.empty() && wait_left_ == 0 && !quit_requested() && next_ < steps_.size())
    run_step(steps_[next_++]);
}

void HeadlessPlatform::run_step(const ScriptStep& step) {
  using Op = ScriptStep::Op;
  switch (step.op) {
    case Op::wait: wait_left_ = step.cycles; break;
    case Op::sleep: advance(step.ms); break;  // wherever the run waits, before the next line
    case Op::press:
      for (const KeyStroke& k : step.keys) {
        push_key(PlatformEvent::key_down, k);
        push_key(PlatformEvent::key_up, k);
      }
      break;
    case Op::down: push_key(PlatformEvent::key_down, step.keys.front()); break;
    case Op::up: push_key(PlatformEvent::key_up, step.keys.front()); break;
    case Op::shot:
      if (!write_screenshot(step.path)) {
        std::fprintf(stderr, "headless: %s:%d: cannot write %s: %s\n", script_name_.c_str(),
                     step.line, step.path.c_str(), std::strerror(errno));
        script_write_failed_ = true;
      }
      break;
    case Op::state:
      if (state_writer) state_writer(step.path);
      else std::fprintf(stderr, "headless: %s:%d: no game state to write\n",
                        script_name_.c_str(), step.line);
      break;
    case Op::quit: quit_request(); break;
  }
}

// A release carries no character, as on a real keyboard.
void HeadlessPlatform::push_key(PlatformEvent::Type type, const KeyStroke& k) {
  PlatformEvent e;
  e.type = type;
  e.sym = k.sym;
  e.mod = k.mod;
  e.unicode = type == PlatformEvent::key_down ? k.unicode : 0;
  queue_.push_back(e);
}

bool HeadlessPlatform::push_user_event(uint16_t type, uint16_t value) {
  queue_.push_back(PlatformEvent::program_event(type, value));
  return true;
}

void HeadlessPlatform::cycle_begin() {
  ++cycles_;
  empty_polls_ = 0;
  if (wait_left_ > 0) --wait_left_;
}

void HeadlessPlatform::window_text(const std::string& text) {
  std::string shown;
  shown.reserve(text.size());
  for (char c : text) {
    if (c == '\n') shown += "\\n";
    else shown += c;
  }
  std::fprintf(stderr, "window: %s\n", shown.c_str());
}

bool HeadlessPlatform::trace_line(const std::string& line) {
  std::fprintf(stderr, "trace: %s\n", line.c_str());
  return true;
}

// ---- Virtual time, the ticker and the audio ----

void HeadlessPlatform::time_of_day(int64_t& seconds, int& millis) {
  seconds = kEpochSeconds + int64_t(now_ / 1000);
  millis = int(now_ % 1000);
}

bool HeadlessPlatform::ticker_start(TickerPass pass, void* user, uint32_t period_ms) {
  ticker_pass_ = pass;
  ticker_user_ = user;
  ticker_period_ = period_ms > 0 ? period_ms : 1;
  ticker_next_ = now_ + ticker_period_;
  return pass != nullptr;
}

// The owner has told its ticker to stop: it is never run again.
void HeadlessPlatform::ticker_wait() { ticker_pass_ = nullptr; }

void HeadlessPlatform::advance(uint32_t ms) {
  uint64_t target = now_ + ms;
  if (advancing_) {  // a sleep inside a ticker pass or the audio callback
    now_ = target;
    return;
  }
  advancing_ = true;
  while (ticker_pass_ != nullptr && ticker_next_ <= target) {
    now_ = ticker_next_;
    pump_audio();
    ticker_next_ += ticker_period_;
    if (!ticker_pass_(ticker_user_)) ticker_pass_ = nullptr;
  }
  if (now_ < target) now_ = target;
  pump_audio();
  advancing_ = false;
}

bool HeadlessPlatform::audio_open(int freq, int samples, AudioCallback callback, void* user,
                                  std::string& error) {
  if (freq <= 0 || samples <= 0) {
    error = "unsupported audio format";
    return false;
  }
  audio_callback_ = callback;
  audio_user_ = user;
  audio_freq_ = uint32_t(freq);
  audio_buffer_samples_ = uint32_t(samples);
  audio_buffer_.assign(size_t(samples) * 2, 0);
  audio_start_ = now_;
  audio_done_ = 0;
  audio_paused_ = true;
  audio_opened_ = true;
  audio_silent_ = false;
  wav_.set_rate(audio_freq_);
  return true;
}

bool HeadlessPlatform::audio_open_silent(int freq, int samples, AudioCallback callback,
                                         void* user, std::string& error) {
  if (!audio_open(freq, samples, callback, user, error)) return false;
  audio_silent_ = true;
  return true;
}

void HeadlessPlatform::audio_unlock() {
  if (audio_locks_ > 0) --audio_locks_;
}

void HeadlessPlatform::audio_close() {
  audio_opened_ = false;
  audio_callback_ = nullptr;
}

// Hands out every whole buffer that the virtual time since audio_open has made due.
void HeadlessPlatform::pump_audio() {
  if (!audio_opened_ || audio_locks_ > 0) return;  // a locked device catches up later
  uint64_t due = (now_ - audio_start_) * audio_freq_ / 1000;
  while (due - audio_done_ >= audio_buffer_samples_) {
    std::fill(audio_buffer_.begin(), audio_buffer_.end(), uint8_t(0));
    if (!audio_paused_ && audio_callback_ != nullptr) {
      audio_callback_(audio_user_, audio_buffer_.data(), int(audio_buffer_.size()));
      if (audio_silent_) std::fill(audio_buffer_.begin(), audio_buffer_.end(), uint8_t(0));
    }
    wav_.write(audio_buffer_.data(), audio_buffer_.size());
    audio_done_ += audio_buffer_samples_;
  }
}
