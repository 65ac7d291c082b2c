// The main cycle: wait out the cycle delay, take input, run logic 0, update the objects.
#include <cstdio>

#include "core/errors.h"
#include "core/game.h"
#include "run/run.h"
#include "view/view.h"

namespace {
// Logic 0 is run again after every error and every stopped run within one cycle. A game
// whose logic 0 fails or changes the room on every run would spin here forever without
// ever reading input again; past this many runs the cycle goes on without it. A working
// game changes room once or twice in a cycle; each failed run costs a discard of every
// resource and the reloads of the next run, so the limit keeps a failing cycle to a few
// milliseconds.
constexpr int kMaxRunsPerCycle = 8;

void ego_direction_sync(Game& g, bool from_var6);

// A run of logic 0 ended stopped (a room change): the next run starts as a cycle does.
void stopped_run_reset(Game& g) {
  g.state.vars[kVarUnknownWord] = 0;
  g.state.vars[kVarObjectEdge] = 0;
  g.state.vars[kVarEdgeObject] = 0;
  flag_reset(g.state, kFlagEntered);
  g.core.saved_score = g.state.vars[kVarScore];
}

// After logic 0: the ego's direction, the status line, the one-cycle resets, the objects.
void cycle_end(Game& g) {
  ego_direction_sync(g, true);
  if (g.core.saved_score != g.state.vars[kVarScore] || g.state.flags[kFlagSound] != g.core.saved_sound)
    status_line_draw(g);
  g.state.vars[kVarObjectEdge] = 0;
  g.state.vars[kVarEdgeObject] = 0;
  flag_reset(g.state, kFlagNewRoom);
  flag_reset(g.state, kFlagRestarted);
  flag_reset(g.state, kFlagRestored);
  if (g.core.text_mode == 0) objs_update(g);
}

// The run limit was reached in this cycle. The notice is given once in a run; the count
// of such cycles is given at exit. Until a cycle's logic 0 ends within the limit again the
// error trap no longer beeps, so a game that fails on every run does not bury the terminal.
void run_limit_reached(Game& g) {
  CoreState& c = g.core;
  if (c.cycles_cut_short++ == 0)
    std::fprintf(stderr,
                 "logic 0 was run %d times in one cycle; going on with the next cycle "
                 "(said once; the number of such cycles is given at exit)\n",
                 kMaxRunsPerCycle);
  c.trap_quiet = true;
}

// Everything from the recovery point on. A stopped run, or a game error raised anywhere
// here (or earlier in the cycle), runs logic 0 again from its scan start. Once the run
// limit is reached the end of the cycle still happens, once, without logic 0.
void cycle_from_recovery_point(Game& g) {
  for (int runs = 0;;) {
    const bool run_logic = runs < kMaxRunsPerCycle;
    if (!run_logic) run_limit_reached(g);
    try {
      if (run_logic) {
        ++runs;
        if (logic_call(g, 0) == kStop) {
          stopped_run_reset(g);
          continue;
        }
        g.core.trap_quiet = false;  // logic 0 ran to its end: the game works again
      }
      cycle_end(g);
      return;
    } catch (const GameErrorUnwind&) {
      if (!run_logic) return;  // the end of the cycle failed again: on with the next one
    }
  }
}
}  // namespace

void cycle_mark(Game& g) { g.core.last_cycle_time = g.platform->ticks(); }

// A cycle delay of 0 would give no sleep at all and hold a whole core: it is taken as the
// fastest speed a player can choose, half the delay of 1.
int32_t cycle_delay_ms(Game& g) {
  const uint8_t units = g.state.vars[kVarCycleDelay];
  return units == 0 ? 25 : int32_t(units) * 50;
}

void cycle_wait(Game& g) {
  uint32_t now = g.platform->ticks();
  int32_t delay = cycle_delay_ms(g) - int32_t(now - g.core.last_cycle_time);
  if (delay > 0) g.platform->delay(uint32_t(delay));
  g.core.last_cycle_time = g.platform->ticks();
}

void cycle_input(Game& g) {
  input_poll_start(g);
  if (g.menu.menu_requested) menu_run(g);  // its choice is among the events read below
  input_poll(g);
}

void main_cycle(Game& g) {
  game_init(g);
  cycle_mark(g);
  for (;;) {
    if (g.settings.cycle_limit && g.core.cycles >= *g.settings.cycle_limit) program_exit(g);
    cycle_wait(g);
    if (Harness* h = g.platform->harness()) h->cycle_begin();
    controllers_clear(g);
    flag_reset(g.state, kFlagEntered);
    flag_reset(g.state, kFlagSaidAccepted);
    try {
      cycle_input(g);
      ego_direction_sync(g, g.core.player_control != 0);
      objs_motion(g);
    } catch (const GameErrorUnwind&) {
      // Resumes at the recovery point of the cycle before, which is where this one's is.
    }
    g.core.saved_score = g.state.vars[kVarScore];
    g.core.saved_sound = g.state.flags[kFlagSound];
    g.core.recovery_ready = true;
    cycle_from_recovery_point(g);
    ++g.core.cycles;
  }
}

namespace {
// Player control: variable 6 steers the ego; program control: the ego's direction shows
// in variable 6.
void ego_direction_sync(Game& g, bool from_var6) {
  if (from_var6)
    ego_dir_set(g, g.state.vars[kVarEgoDir]);
  else
    g.state.vars[kVarEgoDir] = ego_dir(g);
}
}  // namespace
