// Start-up and shutdown: the banner, game initialisation, the reset of the game state,
// and the pause and quit commands.
#include <cstdio>
#include <exception>
#include <new>

#include "core/clock.h"
#include "core/errors.h"
#include "core/game.h"
#include "logic/run_commands.h"
#include "run/run.h"
#include "view/view.h"

namespace {
void banner_print() {
  std::printf("Tarnwick for SDL - Unfinished\n");
  std::printf("An interpreter for classic adventure games,\n");
  std::printf("written from scratch by the Tarnwick developers.\n\n");
  std::printf("Follows the behaviour of the version 2 game-data format.\n");
  std::printf("Free software: read it, change it, share it.\n");
  std::printf("Report faults with the game directory that shows them.\n\n\n");
}
}  // namespace

// main_cycle never returns, so after a successful platform init every planned end comes through a
// handler below. ProgramExit carries its own status, bad_alloc gives -1 and other standard
// exceptions give 1.
int program_run(Game& g) {
  try {
    banner_print();
    // Set before main_cycle because game_init calls state_reset, which copies both types into game
    // variables, and does so again on a restart.
    g.core.machine_type = 0;
    g.core.monitor_type = 3;
    g.core.text_mode = 0;
    std::printf("initialising SDL man...\n");
    std::fflush(stdout);
    std::string error;
    if (!g.platform->init(error)) {
      std::fprintf(stderr, "Unable to init SDL: %s\n", error.c_str());
      return 1;
    }
    std::printf("JUMPING TO GAME LOOP...\n\n");
    std::fflush(stdout);
    main_cycle(g);
  } catch (const ProgramExit& e) {
    game_shutdown(g);
    std::fflush(stdout);
    return e.status;
  } catch (const std::bad_alloc&) {
    // bad_alloc derives from std::exception, so its handler must stand before the general one.
    std::printf("malloc error\n");
    game_shutdown(g);
    std::fflush(stdout);
    return -1;
  } catch (const std::exception& e) {
    // A fault of the interpreter itself: say so and stop cleanly rather than abort.
    std::fprintf(stderr, "tarnwick: internal error: %s\n", e.what());
    game_shutdown(g);
    std::fflush(stdout);
    return 1;
  }
}

void game_init(Game& g) {
  events_init(g);
  screen_init(g);
  clock_start(g);
  audio_open(g);
  dirs_load(g);
  attrib_set(g, 15, 0);  // white on black
  input_line_redraw(g);
  g.vocabulary = file_load(g, kWordsFile);
  logics_free(g);
  views_free(g);
  sound_list_free(g);
  picture_list_free(g);
  state_reset(g);
  logic_load(g, 0);
  // Set after state_reset, whose flags_clear would wipe it; game_restart sets it again for the
  // same reason.
  flag_set(g.state, kFlagSound);
}

// Shared by game_init and game_restart. It neither loads logic 0 nor turns sound on; each caller
// sees to both afterwards.
void state_reset(Game& g) {
  load_object_file(g);
  for (VarByte& v : g.state.vars) v = 0;
  flags_clear(g.state);
  controllers_clear(g);
  resources_discard(g);
  objs_erase(g);
  // These follow the clearing loop, which would zero them.
  g.state.vars[kVarMachine] = uint8_t(g.core.machine_type);
  g.state.vars[kVarMonitor] = uint8_t(g.core.monitor_type);
  g.state.vars[kVarInputMax] = 41;  // the input line's maximum length
  // Logic 0 sees this flag in the first cycle; cycle_end then resets it.
  flag_set(g.state, kFlagNewRoom);
  g.core.player_control = 1;
  g.view.block_on = 0;
  if (g.core.machine_type == 0) {
    g.state.vars[kVarSoundType] = 1;
  } else {
    g.state.vars[kVarSoundType] = 3;
    flag_set(g.state, kFlagMachine);
  }
}
