// restart.game: after the player's ENTER, everything as at game start, then logic 0 anew.
#include "core/core.h"
#include "core/game.h"
#include "view/view.h"

namespace {
constexpr const char* kRestartQuestion =
    "Press ENTER to restart the game.\n\nPress ESC to continue this game.";
}  // namespace

// What game_init leaves, but for what outlives a restart: the platform, the loaded
// directories and vocabulary, logic 0 as loaded, the menus, the screen layout and the
// game's id.
void game_restart(Game& g) {
  sound_stop(g);
  objs_erase(g);
  state_reset(g);  // the object file again, flags and variables, resources discarded
  logic_zero_rewind(g);
  g.logic.script = ScriptLog{};
  g.logic.trace = TraceState{};
  g.view.horizon = 0;
  g.core.text_mode = 0;
  g.text.window_shown = 0;
  g.text.dialogue_flag = 0;
  pic_clear(g.pic, 0x40);
  g.screen.picture_shown = 0;
  surface_open(g);
  attrib_set(g, 15, 0);
  input_line_redraw(g);
  flag_set(g.state, kFlagSound);
  flag_set(g.state, kFlagRestarted);
}

// Stops the running logics on ENTER: the main cycle runs logic 0 again at once.
CodePos cmd_restart_game(Game& g, CodePos ip) {
  if (message_box(g, kRestartQuestion) != 1) return ip;
  game_restart(g);
  return kStop;
}
