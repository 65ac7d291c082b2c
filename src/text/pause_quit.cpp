// cmd.pause and cmd.quit: the windows that hold the game until the player answers.
#include "core/errors.h"
#include "core/game.h"
#include "input/events.h"
#include "sound/sound.h"
#include "text/text.h"

CodePos cmd_pause(Game& g, CodePos ip, ArgMask) {
  g.core.clock_state = 1;
  events_clear(g);
  sound_stop(g);
  message_box(g, "      Game paused.\nPress Enter to continue.", {.must_answer = true});
  g.core.clock_state = 0;
  return ip;
}

CodePos cmd_quit(Game& g, CodePos ip, ArgMask) {
  sound_stop(g);
  if (code_arg(g, ip, 0) == 1) program_exit(g);
  if (message_box(g, kQuitQuestion, {.must_answer = true}) == 1) program_exit(g);
  return ip + 1;
}
