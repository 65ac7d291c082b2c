// The error trap for faults in game data, and the planned and fatal exits.
#include <cstdio>

#include "core/clock.h"
#include "core/errors.h"
#include "core/game.h"
#include "run/run.h"

void game_error(Game& g, ErrorCode error, uint16_t value) {
  const uint8_t code = uint8_t(error);
  if (!g.core.recovery_ready) {
    // Nothing to return to before the first cycle: say what went wrong and stop.
    std::fprintf(stderr, "game error %u (value %u) while starting the game\n", unsigned(code),
                 unsigned(value));
    fatal_exit(g, 1);
  }
  sound_stop(g);
  events_clear(g);
  resources_discard(g);
  if (!g.core.trap_quiet) {
    beep(g);
    beep(g);
  }
  g.state.vars[kVarErrorCode] = code;
  g.state.vars[kVarErrorValue] = uint8_t(value);
  g.core.last_error = LastError{code, value};
  throw GameErrorUnwind{code, value};
}

namespace {
// The count that the once-given notice of the main cycle promised.
void cut_short_report(const Game& g) {
  if (g.core.cycles_cut_short)
    std::fprintf(stderr, "logic 0 reached the run limit in %llu cycles\n",
                 static_cast<unsigned long long>(g.core.cycles_cut_short));
}
}  // namespace

void program_exit(Game& g) {
  cut_short_report(g);
  clock_stop(g);
  audio_close(g);
  std::fflush(stdout);
  throw ProgramExit{0};
}

void game_shutdown(Game& g) {
  audio_release(g);
  clock_halt(g);
}

void fatal_exit(Game& g, int status) {
  cut_short_report(g);
  game_shutdown(g);
  std::fflush(stdout);
  throw ProgramExit{status};
}
