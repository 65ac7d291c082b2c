// The tests of conditions on variables, flags, keys and object positions.
#include "core/game.h"
#include "input/events.h"
#include "logic/object_access.h"
#include "logic/test_handlers.h"

namespace {
// The value of argument k of the running test, at the executor's ip, by the row's mask.
uint8_t arg(const Game& g, int k) { return arg_value(g, g.logic.ip, k); }

// The compare tests: var[a] against b, or against var[b] in the .v forms. The masks say
// so: the first argument is a variable in every form, the second in the .v forms.
template <bool (*Cmp)(uint8_t, uint8_t)>
int compare(Game& g) {
  const uint8_t left = arg(g, 0), right = arg(g, 1);
  g.logic.ip += 2;
  return Cmp(left, right);
}
bool eq(uint8_t a, uint8_t b) { return a == b; }
bool lt(uint8_t a, uint8_t b) { return a < b; }
bool gt(uint8_t a, uint8_t b) { return a > b; }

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

int test_equal(Game& g) { return compare<eq>(g); }
int test_less(Game& g) { return compare<lt>(g); }
int test_greater(Game& g) { return compare<gt>(g); }

// A flag named directly or, in isset.v, by a variable.
int test_isset(Game& g) {
  const uint8_t f = arg(g, 0);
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
