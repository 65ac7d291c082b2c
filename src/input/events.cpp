// The event queue: setup, emptying, program events, the key rules and the modal waits.
#include "input/events.h"

#include <cstdio>
#include <string>

#include "core/errors.h"
#include "core/game.h"
#include "input/key_codes.h"
#include "platform/keys.h"

namespace {

constexpr int kClearLimit = 201;  // events_clear gives up after this many
constexpr uint32_t kWaitPollMs = 10;
// A game that loops on have.key within one cycle waits for a key: past this many empty
// polls in the cycle, each further poll sleeps 1 ms first instead of spinning a core.
constexpr uint32_t kBusyPolls = 100;

const InputEvent kStopEvent{input_type::direction, 0};

// A key press: false when it gives no input event (Scroll Lock, a held key's repeats).
bool key_down_event(Game& g, const PlatformEvent& e, InputEvent& out) {
  if (e.sym == key::kp5) {
    out = kStopEvent;
    return true;
  }
  if (e.sym == key::scrolllock) return false;
  if (uint16_t dir = key_direction(e.sym)) {
    uint16_t& held = g.input.held[dir - 1];
    if (held) return false;
    g.input.held.fill(0);
    held = 1;
    out = InputEvent{input_type::direction, dir};
    return true;
  }
  out = InputEvent{input_type::key, key_translate(e.sym, e.mod, e.unicode)};
  return true;
}

// A release gives the stop event only for the direction key that is held, and only when
// the game asked for it.
bool key_up_event(Game& g, const PlatformEvent& e, InputEvent& out) {
  uint16_t dir = key_direction(e.sym);
  if (dir == 0 || !g.input.held[dir - 1]) return false;
  g.input.held[dir - 1] = 0;
  if (g.input.stop_on_release == 0) return false;
  out = kStopEvent;
  return true;
}

}  // namespace

void events_init(Game& g) {
  std::string error;
  if (!g.platform->events_setup(error)) {
    std::printf("Couldn't enable key repeat: %s\n", error.c_str());
    fatal_exit(g, 1);
  }
  events_clear(g);
}

void events_clear(Game& g) {
  PlatformEvent e;
  int discarded = 0;
  while (g.platform->poll_event(e, PollContext::drain)) {
    if (++discarded == kClearLimit) {
      std::printf("events_clear(): ONE EVENT LEFT ERROR!");
      std::fflush(stdout);
      return;
    }
  }
}

int event_push(Game& g, uint16_t type, uint16_t value) {
  return g.platform->push_user_event(type, value) ? 1 : 0;
}

bool event_poll(Game& g, InputEvent& out, PollContext context) {
  if (g.text.quit_question_pending && context == PollContext::cycle) quit_question(g);
  if (context == PollContext::cycle && g.input.empty_polls > kBusyPolls) g.platform->delay(1);
  PlatformEvent e;
  while (g.platform->poll_event(e, context)) {
    switch (e.type) {
      case PlatformEvent::key_down:
        if (key_down_event(g, e, out)) return true;
        break;
      case PlatformEvent::key_up:
        if (key_up_event(g, e, out)) return true;
        break;
      case PlatformEvent::user:
        out = InputEvent{e.user_type, e.user_value};
        return true;
      case PlatformEvent::quit: program_exit(g);
      case PlatformEvent::close:  // asked now, or after the modal wait that is going on
        if (context == PollContext::cycle) quit_question(g);
        else g.text.quit_question_pending = true;
        break;
      default: break;  // mouse, joystick and the rest are dropped
    }
  }
  if (context == PollContext::cycle) ++g.input.empty_polls;
  return false;
}

uint16_t key_next(Game& g, PollContext context) {
  InputEvent e;
  if (!event_poll(g, e, context)) return 0;
  return e.type == input_type::key ? e.value : 0xFFFF;
}

uint16_t key_wait(Game& g) {
  for (;;) {
    InputEvent e;
    if (!event_poll(g, e, PollContext::modal)) g.platform->input_pause(kWaitPollMs);
    else if (e.type == input_type::key && e.value != 0) return e.value;
  }
}

uint16_t enter_esc_poll(Game& g, PollContext context) {
  switch (key_next(g, context)) {
    case kEnter: return 1;
    case kEsc: return 0;
    default: return 0xFFFF;
  }
}

int enter_esc_wait(Game& g) {
  events_clear(g);
  for (;;) {
    uint16_t answer = enter_esc_poll(g, PollContext::modal);
    if (answer != 0xFFFF) return answer;
    g.platform->input_pause(kWaitPollMs);
  }
}

InputEvent event_wait(Game& g) {
  InputEvent e;
  while (!event_poll(g, e, PollContext::modal)) g.platform->input_pause(kWaitPollMs);
  return e;
}
