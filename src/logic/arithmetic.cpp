// Arithmetic and indirect assignment on variables: 8-bit results that wrap, except the
// saturating increment and decrement. Each of the n and v forms is one handler: the
// second argument is a number or a variable as the row's mask says.
#include "core/game.h"
#include "logic/core_commands.h"

namespace {
// The variable named by argument k, to be written.
VarByte& var(Game& g, CodePos ip, int k) { return g.state.vars[code_arg(g, ip, k)]; }

// var[a] = op(var[a], the second argument's value).
template <uint8_t (*Op)(uint8_t, uint8_t)>
CodePos binary(Game& g, CodePos ip, ArgMask mask) {
  const uint8_t b = arg_value(g, ip, mask, 1);
  VarByte& a = var(g, ip, 0);
  a = Op(a, b);
  return ip + 2;
}
uint8_t assign(uint8_t, uint8_t b) { return b; }
uint8_t add(uint8_t a, uint8_t b) { return uint8_t(a + b); }
uint8_t sub(uint8_t a, uint8_t b) { return uint8_t(a - b); }
uint8_t mult(uint8_t a, uint8_t b) { return uint8_t(a * b); }
uint8_t div(uint8_t a, uint8_t b) { return b ? uint8_t(a / b) : a; }  // by 0: no quotient, kept
}  // namespace

CodePos cmd_increment(Game& g, CodePos ip, ArgMask) {
  VarByte& v = var(g, ip, 0);
  if (v != 255) ++v;
  return ip + 1;
}

CodePos cmd_decrement(Game& g, CodePos ip, ArgMask) {
  VarByte& v = var(g, ip, 0);
  if (v != 0) --v;
  return ip + 1;
}

CodePos cmd_assign(Game& g, CodePos ip, ArgMask mask) { return binary<assign>(g, ip, mask); }
CodePos cmd_add(Game& g, CodePos ip, ArgMask mask) { return binary<add>(g, ip, mask); }
CodePos cmd_sub(Game& g, CodePos ip, ArgMask mask) { return binary<sub>(g, ip, mask); }
CodePos cmd_mult(Game& g, CodePos ip, ArgMask mask) { return binary<mult>(g, ip, mask); }
CodePos cmd_div(Game& g, CodePos ip, ArgMask mask) { return binary<div>(g, ip, mask); }

// var[var[a]] = the second argument's value.
CodePos cmd_lindirect(Game& g, CodePos ip, ArgMask mask) {
  const uint8_t b = arg_value(g, ip, mask, 1);
  g.state.vars[var(g, ip, 0)] = b;
  return ip + 2;
}

CodePos cmd_rindirect(Game& g, CodePos ip, ArgMask mask) {
  const uint8_t b = arg_value(g, ip, mask, 1);
  var(g, ip, 0) = g.state.vars[b];
  return ip + 2;
}
