// The commands that load and call logics and move a logic's scan start.
#include "core/game.h"
#include "logic/core_commands.h"

CodePos cmd_load_logics(Game& g, CodePos ip, ArgMask mask) {
  const uint8_t n = arg_value(g, ip, mask, 0);
  logic_load(g, n);
  script_record(g, ScriptEvent::load_logic, n);
  return ip + 1;
}

// A called logic that stopped stops its caller too. The number is read before the call,
// which may end the record it lies in (a room change).
CodePos cmd_call(Game& g, CodePos ip, ArgMask mask) {
  const uint8_t n = arg_value(g, ip, mask, 0);
  if (g.logic.call_depth >= kMaxCallDepth) return ip + 1;  // runaway recursion: not made
  return logic_call(g, n) == kStop ? kStop : ip + 1;
}

// No arguments: ip is already the position just after the command.
CodePos cmd_set_scan_start(Game& g, CodePos ip, ArgMask) {
  if (g.logic.current) g.logic.current->scan_start = ip;
  return ip;
}

CodePos cmd_reset_scan_start(Game& g, CodePos ip, ArgMask) {
  if (g.logic.current) g.logic.current->scan_start = g.logic.current->code;
  return ip;
}
