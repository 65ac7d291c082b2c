// The parts of the platform interface that every backend shares: the quit latch.
#include "platform/platform.h"

// A quit is a state, not a single event: emptying the queue (a drain) must not lose it.
bool Platform::poll_event(PlatformEvent& event, PollContext context) {
  if (quit_ && context != PollContext::drain) {
    event = PlatformEvent{};
    event.type = PlatformEvent::quit;
    return true;
  }
  if (!event_next(event, context)) return false;
  if (event.type == PlatformEvent::quit) quit_ = true;
  return true;
}
