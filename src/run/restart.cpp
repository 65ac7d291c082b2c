// restart.game: after the player's ENTER, everything as at game start, then logic 0 anew.
#include "core/game.h"
#include "logic/run_commands.h"
#include "run/run.h"
#include "view/view.h"

namespace {
constexpr const char* kRestartQuestion =
    "Press ENTER to restart the game.\n\nPress ESC to continue this game.";
}  // namespace

// What game_init leaves, but for what outlives a restart: the platform, the loaded
// directories and vocabulary, logic 0 as loaded, and what a game sets up once (the menus,
// the key bindings, the script log's size, the screen layout and the game's id).
void game_restart(Game& g) {
  sound_stop(g);
  objs_erase(g);
  state_reset(g);  // the object file again, flags and variables, resources discarded
  logic_zero_rewind(g);  // logic 0 stays loaded but runs from the top as at game start
  // The script log is emptied and stops recording until the first room change, as at
  // game start; its size stays, like the screen layout, set up once by the game.
  script_reset(g);
  ScriptLog& log = g.logic.script;
  log.saved_count = log.largest = 0;
  log.recording = false;
  g.logic.trace = TraceState{};
  // The strings, the typed line and the words of the last one are empty as at game start.
  // The key bindings, the cursor character and whether input and the status line are on
  // stay, like the menus: a game skips setting them up again when flag 6 is set.
  g.state.strings = {};
  LineState& line = g.input.line;
  line.text = {};
  line.input_len = 0;
  line.input_prev = {};
  g.input.parser = ParserState{};
  g.menu.menu_requested = 0;
  menu_items_reset(g);  // the items as the game defined them; logic 0 disables again
  g.view.horizon = 0;
  g.core.text_mode = 0;
  g.text.window_shown = 0;
  g.text.dialogue_flag = 0;
  pic_clear(g.pic, 0x40);
  g.screen.picture_shown = 0;
  surface_open(g);
  attrib_set(g, 15, 0);
  flag_set(g.state, kFlagSound);
  flag_set(g.state, kFlagRestarted);
  status_line_draw(g);  // on the cleared screen, if the game keeps it on
  input_line_redraw(g);
}

// Stops the running logics on ENTER: the main cycle runs logic 0 again at once.
CodePos cmd_restart_game(Game& g, CodePos ip, ArgMask) {
  if (message_box(g, kRestartQuestion, {.must_answer = true}) != 1) return ip;
  game_restart(g);
  return kStop;
}
