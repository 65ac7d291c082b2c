// show.priority.screen: the priorities held on the screen until a key, then the screen as it was.
#include "core/game.h"
#include "input/events.h"
#include "menu/menu.h"
#include "screen/screen.h"

void priority_screen_show(Game& g) {
  const ScreenImage img = surface_snapshot(g);
  if (img.empty()) return;
  priority_screen_draw(g);
  events_clear(g);
  for (;;) {
    const InputEvent e = event_wait(g);
    if (e.type == input_type::key || (e.type == input_type::direction && e.value != 0)) break;
  }
  surface_put(g, img, 0, 0);
}

CodePos cmd_show_priority_screen(Game& g, CodePos ip, ArgMask) {
  priority_screen_show(g);
  return ip;
}
