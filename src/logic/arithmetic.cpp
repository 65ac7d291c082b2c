// Arithmetic and indirect assignment on variables: 8-bit results that wrap, except the
// saturating increment and decrement.
#include "core/game.h"
#include "logic/core_commands.h"

namespace {
VarByte& var(Game& g, CodePos ip, int k) { return g.state.vars[code_arg(g, ip, k)]; }
uint8_t num(const Game& g, CodePos ip, int k) { return code_arg(g, ip, k); }
}  // namespace

CodePos cmd_increment(Game& g, CodePos ip) {
  VarByte& v = var(g, ip, 0);
  if (v != 255) ++v;
  return ip + 1;
}

CodePos cmd_decrement(Game& g, CodePos ip) {
  VarByte& v = var(g, ip, 0);
  if (v != 0) --v;
  return ip + 1;
}

CodePos cmd_assignn(Game& g, CodePos ip) {
  var(g, ip, 0) = num(g, ip, 1);
  return ip + 2;
}

CodePos cmd_assignv(Game& g, CodePos ip) {
  var(g, ip, 0) = var(g, ip, 1);
  return ip + 2;
}

CodePos cmd_addn(Game& g, CodePos ip) {
  VarByte& v = var(g, ip, 0);
  v = uint8_t(v + num(g, ip, 1));
  return ip + 2;
}

CodePos cmd_addv(Game& g, CodePos ip) {
  VarByte& v = var(g, ip, 0);
  v = uint8_t(v + var(g, ip, 1));
  return ip + 2;
}

CodePos cmd_subn(Game& g, CodePos ip) {
  VarByte& v = var(g, ip, 0);
  v = uint8_t(v - num(g, ip, 1));
  return ip + 2;
}

CodePos cmd_subv(Game& g, CodePos ip) {
  VarByte& v = var(g, ip, 0);
  v = uint8_t(v - var(g, ip, 1));
  return ip + 2;
}

CodePos cmd_lindirectv(Game& g, CodePos ip) {
  g.state.vars[var(g, ip, 0)] = var(g, ip, 1);
  return ip + 2;
}

CodePos cmd_rindirect(Game& g, CodePos ip) {
  var(g, ip, 0) = g.state.vars[var(g, ip, 1)];
  return ip + 2;
}

CodePos cmd_lindirectn(Game& g, CodePos ip) {
  g.state.vars[var(g, ip, 0)] = num(g, ip, 1);
  return ip + 2;
}

CodePos cmd_mult_n(Game& g, CodePos ip) {
  VarByte& v = var(g, ip, 0);
  v = uint8_t(v * num(g, ip, 1));
  return ip + 2;
}

CodePos cmd_mult_v(Game& g, CodePos ip) {
  VarByte& v = var(g, ip, 0);
  v = uint8_t(v * var(g, ip, 1));
  return ip + 2;
}

// Division by 0 has no quotient: the variable keeps its value.
CodePos cmd_div_n(Game& g, CodePos ip) {
  VarByte& v = var(g, ip, 0);
  if (uint8_t d = num(g, ip, 1)) v = uint8_t(v / d);
  return ip + 2;
}

CodePos cmd_div_v(Game& g, CodePos ip) {
  VarByte& v = var(g, ip, 0);
  if (uint8_t d = var(g, ip, 1)) v = uint8_t(v / d);
  return ip + 2;
}
