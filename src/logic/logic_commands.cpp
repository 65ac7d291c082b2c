// The commands that load and call logics and move a logic's scan start.
#include "core/game.h"
#include "logic/core_commands.h"

namespace {
CodePos load(Game& g, CodePos ip, uint8_t n) {
  logic_load(g, n);
  script_record(g, 0, n);
  return ip + 1;
}

// A called logic that stopped stops its caller too.
CodePos call(Game& g, CodePos ip, uint8_t n) {
  if (g.logic.call_depth >= kMaxCallDepth) return ip + 1;  // runaway recursion: not made
  return logic_call(g, n) == kStop ? kStop : ip + 1;
}
}  // namespace

CodePos cmd_load_logics(Game& g, CodePos ip) { return load(g, ip, code_arg(g, ip, 0)); }
CodePos cmd_load_logics_v(Game& g, CodePos ip) {
  return load(g, ip, g.state.vars[code_arg(g, ip, 0)]);
}

CodePos cmd_call(Game& g, CodePos ip) { return call(g, ip, code_arg(g, ip, 0)); }
CodePos cmd_call_v(Game& g, CodePos ip) { return call(g, ip, g.state.vars[code_arg(g, ip, 0)]); }

// No arguments: ip is already the position just after the command.
CodePos cmd_set_scan_start(Game& g, CodePos ip) {
  if (g.logic.current) g.logic.current->scan_start = ip;
  return ip;
}

CodePos cmd_reset_scan_start(Game& g, CodePos ip) {
  if (g.logic.current) g.logic.current->scan_start = g.logic.current->code;
  return ip;
}
