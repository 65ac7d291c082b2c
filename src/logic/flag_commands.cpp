// The flag commands: set, reset and toggle a flag named directly or, in the .v forms
// (the row's mask), by a variable.
#include "core/game.h"
#include "logic/core_commands.h"

namespace {
template <void (*Op)(GameState&, uint8_t)>
CodePos flag_command(Game& g, CodePos ip, ArgMask mask) {
  Op(g.state, arg_value(g, ip, mask, 0));
  return ip + 1;
}
}  // namespace

CodePos cmd_set(Game& g, CodePos ip, ArgMask mask) { return flag_command<flag_set>(g, ip, mask); }
CodePos cmd_reset(Game& g, CodePos ip, ArgMask mask) { return flag_command<flag_reset>(g, ip, mask); }
CodePos cmd_toggle(Game& g, CodePos ip, ArgMask mask) { return flag_command<flag_toggle>(g, ip, mask); }
