// Message windows before the text subsystem exists: the text goes to standard output
// (and, headless, to a `window: ` line) and the answer is read as ENTER or ESC.
#include "text/text.h"

#include <cstdio>
#include "core/game.h"
#include "input/events.h"

int message_box(Game& g, const std::string& text) {
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
  g.platform->window_text(text);
  return enter_esc_wait(g);
}
