// SDL 1.2 backend of the platform interface: the window, keyboard, time, ticker and audio.
#include "platform/sdl/sdl_platform.h"
#include "platform/stop_signal.h"

#include <SDL/SDL.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// A game that has looked for no event this long is busy in a logic: the close button ends
// it then, as it cannot be asked. Below that the button waits for the game's next poll.
constexpr uint32_t kBusyGameMs = 50;
constexpr uint32_t kClosePeekMs = 20;  // looks for the close button at most this often

// Event types nobody reads, dropped before they are queued. SDL_QUIT is kept so that closing
// the window asks whether to end the game; SDL_USEREVENT carries the program events;
// SDL_VIDEOEXPOSE asks for the window to be redrawn. Mouse motion would otherwise fill the
// queue faster than a drain may empty it.
constexpr Uint8 kIgnoredEvents[] = {SDL_SYSWMEVENT,    SDL_VIDEORESIZE,   SDL_ACTIVEEVENT,
                                    SDL_JOYAXISMOTION, SDL_JOYBALLMOTION, SDL_JOYHATMOTION,
                                    SDL_MOUSEMOTION};

PlatformEvent key_event(PlatformEvent::Type type, const SDL_KeyboardEvent& k) {
  PlatformEvent e;
  e.type = type;
  e.sym = uint16_t(k.keysym.sym);
  e.mod = uint16_t(k.keysym.mod);
  e.unicode = type == PlatformEvent::key_down ? k.keysym.unicode : 0;
  return e;
}

// A program event travels in SDL's own queue: the type in `code`, the value in `data1`.
PlatformEvent user_event(const SDL_UserEvent& u) {
  return PlatformEvent::program_event(uint16_t(u.code),
                                      uint16_t(reinterpret_cast<uintptr_t>(u.data1)));
}

PlatformEvent translate(const SDL_Event& s) {
  switch (s.type) {
    case SDL_KEYDOWN: return key_event(PlatformEvent::key_down, s.key);
    case SDL_KEYUP: return key_event(PlatformEvent::key_up, s.key);
    case SDL_USEREVENT: return user_event(s.user);
    case SDL_QUIT: {
      PlatformEvent e;
      e.type = PlatformEvent::close;
      return e;
    }
    default: {
      PlatformEvent e;
      e.type = PlatformEvent::other;
      return e;
    }
  }
}

}  // namespace

SdlPlatform::~SdlPlatform() {
  ticker_stop_ = true;  // an owner that never stopped its ticker must not hang the exit
  ticker_wait();
  audio_close();
  if (ticker_wake_ != nullptr) SDL_DestroyCond(ticker_wake_);
  if (ticker_mutex_ != nullptr) SDL_DestroyMutex(ticker_mutex_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  if (initialised_) SDL_Quit();
}

bool SdlPlatform::init(std::string& error) {
  stop_signals_catch();  // before SDL starts, so that SDL keeps our handler
  // The full screen keeps the display's own mode: without the video-mode extension SDL puts
  // the image-sized window in the middle of a black screen-sized one, and holds only the
  // image, where a switch would change the display to the nearest mode (a user's setting
  // wins).
  setenv("SDL_VIDEO_X11_VIDMODE", "0", 0);
  // No timer subsystem: the ticker is a thread of ours, and SDL_GetTicks and SDL_Delay work
  // without it (its timer thread would wake every millisecond for nothing).
  if (SDL_Init(SDL_INIT_VIDEO) < 0) {
    error = SDL_GetError();
    return false;
  }
  initialised_ = true;
  return true;
}

// ---- Events ----

bool SdlPlatform::events_setup(std::string& error) {
  for (Uint8 type : kIgnoredEvents) SDL_EventState(type, SDL_IGNORE);
  SDL_EnableUNICODE(1);
  if (SDL_EnableKeyRepeat(500, 30) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

// Ctrl+C or a termination signal ends the run at once, while SDL_QUIT (the window's close
// button) only asks; the signal is reported once, even to a drain, and the quit latch keeps
// it. A window uncovered again is redrawn from the surface here, so that it never stays
// damaged whatever the game is doing, and Alt+Enter switches between window and full
// screen; the game sees neither. Every poll first sends the cycle's drawing to the display.
bool SdlPlatform::event_next(PlatformEvent& event, PollContext) {
  polled_at_ = SDL_GetTicks();
  display_flush();
  if (stop_signalled() && !quit_requested()) {
    event = PlatformEvent{};
    event.type = PlatformEvent::quit;
    return true;
  }
  SDL_Event s;
  while (SDL_PollEvent(&s) != 0) {
    const bool enter = (s.type == SDL_KEYDOWN || s.type == SDL_KEYUP) && s.key.keysym.sym == SDLK_RETURN;
    if (s.type == SDL_VIDEOEXPOSE) {
      display_redraw();
    } else if (enter && s.type == SDL_KEYDOWN && (s.key.keysym.mod & KMOD_ALT) != 0) {
      fullscreen_toggle();
      enter_swallowed_ = true;
    } else if (enter && s.type == SDL_KEYUP && enter_swallowed_) {
      enter_swallowed_ = false;
    } else {
      event = translate(s);
      return true;
    }
  }
  return false;
}

// The close button stays in SDL's queue (peeked, not taken), so that a game that polls again
// after all asks the quit question as usual.
bool SdlPlatform::stop_pending() {
  if (quit_requested() || stop_signalled()) return true;
  const uint32_t now = SDL_GetTicks();
  if (now - polled_at_ < kBusyGameMs || now - peeked_at_ < kClosePeekMs) return false;
  peeked_at_ = now;
  SDL_PumpEvents();
  SDL_Event s;
  return SDL_PeepEvents(&s, 1, SDL_PEEKEVENT, SDL_QUITMASK) > 0;
}

bool SdlPlatform::push_user_event(uint16_t type, uint16_t value) {
  SDL_Event s;
  s.type = SDL_USEREVENT;
  s.user.type = SDL_USEREVENT;
  s.user.code = type;
  s.user.data1 = reinterpret_cast<void*>(uintptr_t(value));
  s.user.data2 = nullptr;
  return SDL_PushEvent(&s) == 0;
}

// ---- Time and the ticker ----

uint32_t SdlPlatform::ticks() { return SDL_GetTicks(); }
void SdlPlatform::delay(uint32_t ms) {
  display_flush();  // what was drawn is shown before the wait, not after it
  SDL_Delay(ms);
}

// Polling every 10 ms for a key that may not come for minutes held 1.2 to 1.8 % of a core;
// every 30 ms it is a third of that, and no player notices the difference.
void SdlPlatform::input_pause(uint32_t ms) { delay(std::max(ms, kPlayerPauseMs)); }

// Sleeps between passes on a condition that ticker_wait signals: the owner has told the
// pass to stop, and the last pass comes at once instead of up to a period later.
int SdlPlatform::ticker_main(void* self) {
  auto* p = static_cast<SdlPlatform*>(self);
  while (!p->ticker_stop_ && p->ticker_pass_(p->ticker_user_)) {
    SDL_mutexP(p->ticker_mutex_);
    if (!p->ticker_woken_) SDL_CondWaitTimeout(p->ticker_wake_, p->ticker_mutex_, p->ticker_period_);
    p->ticker_woken_ = false;
    SDL_mutexV(p->ticker_mutex_);
  }
  return 0;
}

bool SdlPlatform::ticker_start(TickerPass pass, void* user, uint32_t period_ms) {
  if (ticker_ != nullptr || pass == nullptr) return false;  // one ticker at a time
  ticker_pass_ = pass;
  ticker_user_ = user;
  ticker_period_ = period_ms;
  ticker_stop_ = false;
  ticker_woken_ = false;
  if (ticker_mutex_ == nullptr) ticker_mutex_ = SDL_CreateMutex();
  if (ticker_wake_ == nullptr) ticker_wake_ = SDL_CreateCond();
  if (ticker_mutex_ == nullptr || ticker_wake_ == nullptr) return false;
  ticker_ = SDL_CreateThread(ticker_main, this);
  return ticker_ != nullptr;
}

void SdlPlatform::ticker_wait() {
  if (ticker_ == nullptr) return;
  SDL_mutexP(ticker_mutex_);
  ticker_woken_ = true;
  SDL_CondSignal(ticker_wake_);
  SDL_mutexV(ticker_mutex_);
  SDL_WaitThread(ticker_, nullptr);
  ticker_ = nullptr;
}

// ---- Audio ----

bool SdlPlatform::audio_open(int freq, int samples, AudioCallback callback, void* user,
                             std::string& error) {
  SDL_AudioSpec desired{};
  desired.freq = freq;
  desired.format = AUDIO_S16LSB;
  desired.channels = 1;
  desired.samples = Uint16(samples);
  desired.callback = callback;
  desired.userdata = user;
  if (SDL_OpenAudio(&desired, nullptr) < 0) {  // SDL converts to the device's format
    error = SDL_GetError();
    return false;
  }
  audio_opened_ = true;
  return true;
}

bool SdlPlatform::audio_open_silent(int freq, int samples, AudioCallback callback, void* user,
                                    std::string& error) {
  return silent_.open(freq, samples, callback, user, error);
}

void SdlPlatform::audio_pause(bool paused) {
  if (audio_opened_) SDL_PauseAudio(paused ? 1 : 0);
  silent_.pause(paused);
}
void SdlPlatform::audio_lock() {
  if (audio_opened_) SDL_LockAudio();
  silent_.lock();
}
void SdlPlatform::audio_unlock() {
  silent_.unlock();
  if (audio_opened_) SDL_UnlockAudio();
}
void SdlPlatform::audio_close() {
  silent_.close();
  if (!audio_opened_) return;
  SDL_CloseAudio();
  audio_opened_ = false;
}
