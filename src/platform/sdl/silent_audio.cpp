// A sound device that plays nothing: the callback is asked for buffers at a real device's pace.
#include "platform/sdl/silent_audio.h"

#include <SDL/SDL.h>

bool SilentAudio::open(int freq, int samples, AudioCallback callback, void* user,
                       std::string& error) {
  if (is_open()) close();
  if (freq <= 0 || samples <= 0 || callback == nullptr) {
    error = "unsupported audio format";
    return false;
  }
  callback_ = callback;
  user_ = user;
  freq_ = uint32_t(freq);
  samples_ = uint32_t(samples);
  buffer_.assign(size_t(samples) * 2, 0);
  paused_ = true;
  stop_ = false;
  mutex_ = SDL_CreateMutex();
  wake_ = SDL_CreateCond();
  if (mutex_ != nullptr && wake_ != nullptr) thread_ = SDL_CreateThread(thread_main, this);
  if (thread_ == nullptr) {
    error = SDL_GetError();
    close();
    return false;
  }
  return true;
}

// Pausing only notes it (the callback itself pauses when a sound ends); resuming starts
// the count of buffers afresh, as a device that was idle does.
void SilentAudio::pause(bool paused) {
  if (!is_open()) return;
  if (paused) {
    paused_ = true;
    return;
  }
  SDL_mutexP(mutex_);
  if (paused_) {
    paused_ = false;
    resumed_at_ = SDL_GetTicks();
    handed_out_ = 0;
    SDL_CondSignal(wake_);
  }
  SDL_mutexV(mutex_);
}

void SilentAudio::lock() {
  if (is_open()) SDL_mutexP(mutex_);
}
void SilentAudio::unlock() {
  if (is_open()) SDL_mutexV(mutex_);
}

void SilentAudio::close() {
  if (thread_ != nullptr) {
    SDL_mutexP(mutex_);
    stop_ = true;
    SDL_CondSignal(wake_);
    SDL_mutexV(mutex_);
    SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
  }
  if (wake_ != nullptr) SDL_DestroyCond(wake_);
  if (mutex_ != nullptr) SDL_DestroyMutex(mutex_);
  wake_ = nullptr;
  mutex_ = nullptr;
}

int SilentAudio::thread_main(void* self) {
  static_cast<SilentAudio*>(self)->run();
  return 0;
}

// Sleeps until the next buffer is due (or, paused, until resumed): a buffer is due one
// buffer's time before it would be played, as a device fills its buffer ahead.
void SilentAudio::run() {
  SDL_mutexP(mutex_);
  while (!stop_) {
    if (paused_) {
      SDL_CondWait(wake_, mutex_);
      continue;
    }
    const uint64_t elapsed = uint32_t(SDL_GetTicks() - resumed_at_);
    const uint64_t due = elapsed * freq_ / 1000 + samples_;
    while (!stop_ && !paused_ && due - handed_out_ >= samples_) {
      callback_(user_, buffer_.data(), int(buffer_.size()));
      handed_out_ += samples_;
    }
    if (stop_ || paused_) continue;
    // The next buffer is due once the time since the resume covers all that was handed out.
    const uint64_t next_ms = (handed_out_ * 1000 + freq_ - 1) / freq_;
    const uint32_t wait = next_ms > elapsed ? uint32_t(next_ms - elapsed) : 1;
    SDL_CondWaitTimeout(wake_, mutex_, wait);
  }
  SDL_mutexV(mutex_);
}
