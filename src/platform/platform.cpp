// The parts of the platform interface that every backend shares: the quit latch and the
// wall clock.
#include "platform/platform.h"

#include <ctime>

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

void Platform::time_of_day(int64_t& seconds, int& millis) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  seconds = int64_t(now.tv_sec);
  millis = int(now.tv_nsec / 1000000);
}
