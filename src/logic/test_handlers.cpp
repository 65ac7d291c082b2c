// The tests of conditions on variables, flags, keys and object positions.
#include "core/game.h"
#include "input/events.h"
#include "logic/object_access.h"
#include "logic/test_handlers.h"

namespace {
// Argument k of the running test, at the executor's ip.
uint8_t arg(const Game& g, int k) { return code_arg(g, g.logic.ip, k); }

// Reads a compare test's two arguments: var[a] and either b or var[b].
void operands(Game& g, bool second_is_var, uint8_t& left, uint8_t& right) {
  left = g.state.vars[arg(g, 0)];
  right = second_is_var ? g.state.vars[arg(g, 1)] : arg(g, 1);
  g.logic.ip += 2;
}

enum class Edge { left, center, right };

// The position tests: object, then x1, y1, x2, y2. `lo` and `hi` pick the points of the
// object compared with x1 and with x2; all comparisons are unsigned 16-bit.
int box_test(Game& g, Edge lo, Edge hi) {
  const uint8_t obj = arg(g, 0);
  const uint16_t x1 = arg(g, 1), y1 = arg(g, 2), x2 = arg(g, 3), y2 = arg(g, 4);
  g.logic.ip += 5;  // all four box bytes, whatever the outcome
  int16_t x = 0, y = 0, width = 0;
  if (!object_box(g, obj, x, y, width)) return 0;  // no such object
  auto point = [&](Edge e) -> uint16_t {
    const uint16_t ux = uint16_t(x), uw = uint16_t(width);
    switch (e) {
      case Edge::left: return ux;
      case Edge::center: return uint16_t(ux + uw / 2);
      case Edge::right: return uint16_t(ux + uw - 1);
    }
    return ux;
  };
  const uint16_t uy = uint16_t(y);
  return point(lo) >= x1 && uy >= y1 && point(hi) <= x2 && uy <= y2;
}
}  // namespace

int test_false(Game&) { return 0; }

int test_equal_n(Game& g) {
  uint8_t a, b;
  operands(g, false, a, b);
  return a == b;
}
int test_equal_v(Game& g) {
  uint8_t a, b;
  operands(g, true, a, b);
  return a == b;
}
int test_less_n(Game& g) {
  uint8_t a, b;
  operands(g, false, a, b);
  return a < b;
}
int test_less_v(Game& g) {
  uint8_t a, b;
  operands(g, true, a, b);
  return a < b;
}
int test_greater_n(Game& g) {
  uint8_t a, b;
  operands(g, false, a, b);
  return a > b;
}
int test_greater_v(Game& g) {
  uint8_t a, b;
  operands(g, true, a, b);
  return a > b;
}

int test_isset(Game& g) {
  const uint8_t f = arg(g, 0);
  g.logic.ip += 1;
  return flag_test(g.state, f);
}
int test_isset_v(Game& g) {
  const uint8_t f = g.state.vars[arg(g, 0)];
  g.logic.ip += 1;
  return flag_test(g.state, f);
}

// A key already in variable 19, or the first key press still queued (other events
// before it are dropped).
int test_have_key(Game& g) {
  if (g.state.vars[kVarKey] != 0) return 1;
  uint16_t key;
  while ((key = key_next(g)) == 0xFFFF) {
  }
  if (key == 0) return 0;  // the queue is empty
  g.state.vars[kVarKey] = uint8_t(key);
  return 1;
}

int test_posn(Game& g) { return box_test(g, Edge::left, Edge::left); }
int test_obj_in_box(Game& g) { return box_test(g, Edge::left, Edge::right); }
int test_center_posn(Game& g) { return box_test(g, Edge::center, Edge::center); }
int test_right_posn(Game& g) { return box_test(g, Edge::right, Edge::right); }
