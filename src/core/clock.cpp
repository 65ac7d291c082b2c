// The game clock: variables 11 to 14 count real time on the platform's ticker thread.
#include <cstdio>

#include "core/clock.h"
#include "core/errors.h"
#include "core/game.h"

namespace {
constexpr uint32_t kClockPeriodMs = 40;

// The variables are written through their relaxed atomic bytes: the scripts may read them
// on the main thread at the same time.
void clock_add_second(Game& g) {
  auto& v = g.state.vars;
  ++v[kVarSeconds];
  if (v[kVarSeconds] > 59) {
    v[kVarSeconds] = 0;
    ++v[kVarMinutes];
  }
  if (v[kVarMinutes] > 59) {
    v[kVarMinutes] = 0;
    ++v[kVarHours];
  }
  if (v[kVarHours] > 23) {
    v[kVarHours] = 0;
    ++v[kVarDays];  // days wrap from 255 to 0
  }
}
}  // namespace

uint32_t tick_count(Game& g) { return g.platform->ticks() / 50; }

bool clock_pass(void* game) {
  Game& g = *static_cast<Game*>(game);
  uint16_t state = g.core.clock_state.load();
  if (state == 2) return false;
  uint32_t now = g.platform->ticks();
  if (state == 0) {
    g.core.clock_accum = uint16_t(g.core.clock_accum + (now - g.core.clock_previous));
    while (g.core.clock_accum > 999) {
      g.core.clock_accum -= 1000;
      clock_add_second(g);
    }
    g.core.clock_previous = now;
  } else if (state == 1) {
    g.core.clock_previous = now;  // time spent paused is not counted
  }
  return true;
}

void clock_start(Game& g) {
  for (int n = kVarSeconds; n <= kVarDays; ++n) g.state.vars[n] = 0;
  g.core.clock_state = 0;
  g.core.clock_previous = g.platform->ticks();
  g.core.clock_accum = 0;
  if (!g.platform->ticker_start(clock_pass, &g, kClockPeriodMs)) {
    std::printf("Unable to create SDL thread!");
    program_exit(g);
  }
  g.core.clock_running = true;
}

void clock_stop(Game& g) {
  if (!g.core.clock_running) return;
  g.core.clock_state = 2;
  std::printf("Waiting for clock thread to die...");
  std::fflush(stdout);
  g.platform->ticker_wait();
  g.core.clock_running = false;
  std::printf("done.\n");
}

void clock_halt(Game& g) {
  if (!g.core.clock_running) return;
  g.core.clock_state = 2;
  g.platform->ticker_wait();
  g.core.clock_running = false;
}
