// The platform boundary: window surface, events, time, one ticker thread, audio.
// The interpreter core talks to the outside world only through this interface.
#pragma once
#include <cstdint>
#include <string>

// The one surface every backend offers, in pixels.
inline constexpr int kSurfaceWidth = 320;
inline constexpr int kSurfaceHeight = 200;

struct PlatformEvent {
  // quit ends the run at once; close (the window's close button) asks the player first.
  enum Type : uint8_t { none, key_down, key_up, user, quit, close, other };
  Type type = none;
  uint16_t sym = 0;      // key symbol (platform/keys.h numbering)
  uint16_t mod = 0;      // modifier bits (keymod::)
  uint16_t unicode = 0;  // translated character, 0 if none
  uint16_t user_type = 0, user_value = 0;  // payload of a program event

  static PlatformEvent program_event(uint16_t type, uint16_t value) {
    PlatformEvent e;
    e.type = user;
    e.user_type = type;
    e.user_value = value;
    return e;
  }
};

// The shortest pause a window run makes between two empty looks for the player's key in a
// wait without a timer; a headless run lets that much virtual time pass at each such look.
inline constexpr uint32_t kPlayerPauseMs = 30;

// Who is asking for input: the per-cycle poll, a modal wait with or without a timer, or
// the emptying of the queue (events_clear). The headless backend uses it to decide when a
// scripted `wait` ends early; `drain` only takes events already queued, never script lines.
// A quit (Ctrl+C, end of a headless script) is a state, not a single event:
// once seen, every later poll but a drain reports it again, so that emptying the queue
// cannot lose it.
enum class PollContext : uint8_t { cycle, modal, modal_timed, drain };

using AudioCallback = void (*)(void* user, uint8_t* stream, int len);
using TickerPass = bool (*)(void* user);  // returns false to end the ticker

// What a test front end adds to a backend: it is told when each interpreter cycle begins
// (the headless script counts `wait` in cycles). The main cycle calls it only when present.
class Harness {
 public:
  virtual ~Harness() = default;
  virtual void cycle_begin() = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Start-up of the video subsystem. False with a reason on failure.
  virtual bool init(std::string& error) = 0;

  // Video: one kSurfaceWidth x kSurfaceHeight surface of 16-bit RGB565 words.
  virtual bool video_open(std::string& error) = 0;
  virtual bool surface_must_lock() = 0;
  virtual bool surface_lock() = 0;  // false when the lock failed
  virtual void surface_unlock() = 0;
  virtual uint16_t* surface_pixels() = 0;
  virtual int surface_pitch() = 0;  // in 16-bit words per row
  virtual void surface_update(int x, int y, int w, int h) = 0;

  // Events: setup (ignored types, unicode, key repeat), poll, program events.
  // poll_event never blocks; false when nothing is queued. It keeps the quit latch: once a
  // quit is seen, every later poll but a drain reports it again.
  virtual bool events_setup(std::string& error) = 0;
  bool poll_event(PlatformEvent& event, PollContext context);
  virtual bool push_user_event(uint16_t type, uint16_t value) = 0;
  bool quit_requested() const { return quit_; }
  // Asked every thousand or so steps of a logic run, which may never end: true when the run
  // must end now (Ctrl+C, SIGTERM, a quit already seen; in a window also the close button
  // once the game has polled for no input for a while, since it cannot ask any more). Cheap
  // when nothing is pending, and it takes no event from the queue.
  virtual bool stop_pending() { return quit_; }

  // Time: milliseconds since start, sleep, and the time of day (seconds since the epoch, ms).
  virtual uint32_t ticks() = 0;
  virtual void delay(uint32_t ms) = 0;
  // The pause between empty polls of a wait for the player that has no timer. A backend on
  // real time may sleep longer than `ms` (kPlayerPauseMs), since a key seen 20 to 30 ms late
  // is not felt and the process rests; the headless backend's virtual clock advances by `ms`.
  virtual void input_pause(uint32_t ms) { delay(ms); }
  // The wall clock by default; the headless backend counts on from a fixed date.
  virtual void time_of_day(int64_t& seconds, int& millis);

  // The one extra thread: runs `pass` every `period_ms` until it returns false.
  virtual bool ticker_start(TickerPass pass, void* user, uint32_t period_ms) = 0;
  virtual void ticker_wait() = 0;

  // Audio: mono signed 16-bit at `freq` Hz.
  virtual bool audio_open(int freq, int samples, AudioCallback callback, void* user,
                          std::string& error) = 0;
  // A device that plays nothing but calls back at the pace of a real one, for a machine
  // without a sound device and for runs with sound off; the calls below serve it the same.
  virtual bool audio_open_silent(int freq, int samples, AudioCallback callback, void* user,
                                 std::string& error) = 0;
  virtual void audio_pause(bool paused) = 0;
  virtual void audio_lock() = 0;
  virtual void audio_unlock() = 0;
  virtual void audio_close() = 0;

  // Headless runs echo every message window and prompt text as a `window: ` line.
  virtual void window_text(const std::string& text) { (void)text; }
  // Where the trace's lines go: a backend that takes them returns true (headless runs write
  // them on standard error); false, and they go to trace.txt in the save folder.
  virtual bool trace_line(const std::string& line) { (void)line; return false; }
  // The name in the window's title: the game's directory at start, its id once set.
  virtual void window_title(const std::string& name) { (void)name; }
  // The test front end of this backend, if it has one.
  virtual Harness* harness() { return nullptr; }

 protected:
  // The backend's next event, quit requests included; false when nothing is queued.
  virtual bool event_next(PlatformEvent& event, PollContext context) = 0;
  void quit_request() { quit_ = true; }

 private:
  bool quit_ = false;  // a quit once seen stays requested
};
