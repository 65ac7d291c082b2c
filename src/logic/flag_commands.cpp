// The flag commands: set, reset and toggle a flag named directly or by a variable.
#include "core/game.h"
#include "logic/core_commands.h"

namespace {
uint8_t flag_direct(const Game& g, CodePos ip) { return code_arg(g, ip, 0); }
uint8_t flag_by_var(const Game& g, CodePos ip) { return g.state.vars[code_arg(g, ip, 0)]; }
}  // namespace

CodePos cmd_set(Game& g, CodePos ip) {
  flag_set(g.state, flag_direct(g, ip));
  return ip + 1;
}

CodePos cmd_reset(Game& g, CodePos ip) {
  flag_reset(g.state, flag_direct(g, ip));
  return ip + 1;
}

CodePos cmd_toggle(Game& g, CodePos ip) {
  flag_toggle(g.state, flag_direct(g, ip));
  return ip + 1;
}

CodePos cmd_set_v(Game& g, CodePos ip) {
  flag_set(g.state, flag_by_var(g, ip));
  return ip + 1;
}

CodePos cmd_reset_v(Game& g, CodePos ip) {
  flag_reset(g.state, flag_by_var(g, ip));
  return ip + 1;
}

CodePos cmd_toggle_v(Game& g, CodePos ip) {
  flag_toggle(g.state, flag_by_var(g, ip));
  return ip + 1;
}
