// Controllers and key bindings, and the per-cycle input poll that feeds the game.
#include "core/game.h"
#include "input/events.h"
#include "view/view.h"

namespace {

void direction_event(Game& g, uint16_t dir) {
  g.state.vars[kVarEgoDir] = dir == ego_dir(g) ? 0 : uint8_t(dir);  // the same key again stops
  if (g.core.player_control) ego_set_normal_motion(g);
}

// Controller numbers past the 50 flags are ignored.
void controller_event(Game& g, uint16_t n) {
  if (n < g.input.controllers.size()) g.input.controllers[n] = 1;
}

}  // namespace

void controllers_clear(Game& g) { g.input.controllers.fill(0); }

void key_map_apply(Game& g, InputEvent& e) {
  if (e.type != input_type::key) return;
  for (const KeyBinding& b : g.input.key_map) {
    if (b.key == 0) return;  // the bindings end at the first free entry
    if (b.key == e.value) {
      e = InputEvent{input_type::controller, b.controller};
      return;
    }
  }
}

void input_poll_start(Game& g) {
  g.input.empty_polls = 0;  // a new cycle: the have.key loops of the last one are over
  g.state.vars[kVarKey] = 0;
  g.state.vars[kVarUnknownWord] = 0;
}

void input_poll(Game& g) {
  InputEvent e;
  while (event_poll(g, e, PollContext::cycle)) {
    key_map_apply(g, e);
    switch (e.type) {
      case input_type::key:
        g.state.vars[kVarKey] = uint8_t(e.value);
        if (g.input.line.input_accepted) input_key(g, e.value);
        break;
      case input_type::direction: direction_event(g, e.value); break;
      case input_type::controller: controller_event(g, e.value); break;
      default: break;
    }
  }
}

CodePos cmd_set_key(Game& g, CodePos ip, ArgMask) {
  uint16_t code = uint16_t(code_arg(g, ip, 0) + 256 * code_arg(g, ip, 1));
  for (KeyBinding& b : g.input.key_map) {
    if (b.key != 0) continue;
    b = KeyBinding{code, code_arg(g, ip, 2)};
    break;
  }
  return ip + 3;
}

CodePos cmd_unknown_173(Game& g, CodePos ip, ArgMask) {
  ++g.input.stop_on_release;
  return ip;
}

TestResult test_controller(Game& g, CodePos ip, ArgMask) {
  const uint8_t n = code_arg(g, ip, 0);
  return {n < g.input.controllers.size() && g.input.controllers[n], ip + 1};
}
