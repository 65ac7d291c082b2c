// A sound device that plays nothing: for a machine without one, and for runs with sound off.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>
#include "platform/platform.h"

struct SDL_Thread;
struct SDL_mutex;
struct SDL_cond;

// A thread of its own asks the callback for buffers at the pace a real device would, by
// the clock, and throws them away: a sound ends, and sets its flag, when it would have been
// heard to end. Like a real device it opens paused, asks for its first buffer as soon as it
// is resumed, and never calls back while the lock is held.
class SilentAudio {
 public:
  SilentAudio() = default;
  ~SilentAudio() { close(); }
  SilentAudio(const SilentAudio&) = delete;
  SilentAudio& operator=(const SilentAudio&) = delete;

  bool open(int freq, int samples, AudioCallback callback, void* user, std::string& error);
  bool is_open() const { return thread_ != nullptr; }
  void pause(bool paused);  // may be called from within the callback
  void lock();
  void unlock();
  void close();  // waits for a callback that is running

 private:
  static int thread_main(void* self);
  void run();

  SDL_Thread* thread_ = nullptr;
  SDL_mutex* mutex_ = nullptr;  // held by the thread while it calls back, and by lock()
  SDL_cond* wake_ = nullptr;    // a resume or the close
  AudioCallback callback_ = nullptr;
  void* user_ = nullptr;
  uint32_t freq_ = 0, samples_ = 0;
  std::vector<uint8_t> buffer_;
  std::atomic<bool> paused_{true};
  bool stop_ = false;            // under the mutex
  uint32_t resumed_at_ = 0;      // SDL tick of the last resume
  uint64_t handed_out_ = 0;      // samples given to the callback since then
};
