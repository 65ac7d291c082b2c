// The tests of conditions on variables, flags, keys and object positions.
#include "core/game.h"
#include "input/events.h"
#include "logic/conditions.h"
#include "logic/object_access.h"

namespace {
// The compare tests: var[a] against b, or against var[b] in the .v forms. The masks say
// so: the first argument is a variable in every form, the second in the .v forms.
template <bool (*Cmp)(uint8_t, uint8_t)>
TestResult compare(Game& g, CodePos ip, ArgMask mask) {
  return {Cmp(arg_value(g, ip, mask, 0), arg_value(g, ip, mask, 1)), ip + 2};
}
bool eq(uint8_t a, uint8_t b) { return a == b; }
bool lt(uint8_t a, uint8_t b) { return a < b; }
bool gt(uint8_t a, uint8_t b) { return a > b; }

enum class Edge { left, center, right };

// The position tests: object, then x1, y1, x2, y2. `lo` and `hi` pick the points of the
// object compared with x1 and with x2; all comparisons are unsigned 16-bit.
TestResult box_test(Game& g, CodePos ip, ArgMask mask, Edge lo, Edge hi) {
  const uint8_t obj = arg_value(g, ip, mask, 0);
  const uint16_t x1 = arg_value(g, ip, mask, 1), y1 = arg_value(g, ip, mask, 2);
  const uint16_t x2 = arg_value(g, ip, mask, 3), y2 = arg_value(g, ip, mask, 4);
  const CodePos next = ip + 5;  // all four box bytes, whatever the outcome
  int16_t x = 0, y = 0, width = 0;
  if (!object_box(g, obj, x, y, width)) return {false, next};  // no such object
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
  return {point(lo) >= x1 && uy >= y1 && point(hi) <= x2 && uy <= y2, next};
}
}  // namespace

TestResult test_false(Game&, CodePos ip, ArgMask) { return {false, ip}; }

TestResult test_equal(Game& g, CodePos ip, ArgMask mask) { return compare<eq>(g, ip, mask); }
TestResult test_less(Game& g, CodePos ip, ArgMask mask) { return compare<lt>(g, ip, mask); }
TestResult test_greater(Game& g, CodePos ip, ArgMask mask) { return compare<gt>(g, ip, mask); }

// A flag named directly or, in isset.v, by a variable.
TestResult test_isset(Game& g, CodePos ip, ArgMask mask) {
  return {flag_test(g.state, arg_value(g, ip, mask, 0)) != 0, ip + 1};
}

// A key already in variable 19, or the first key press still queued (other events
// before it are dropped).
TestResult test_have_key(Game& g, CodePos ip, ArgMask) {
  if (g.state.vars[kVarKey] != 0) return {true, ip};
  uint16_t key;
  while ((key = key_next(g)) == 0xFFFF) {
  }
  if (key == 0) return {false, ip};  // the queue is empty
  g.state.vars[kVarKey] = uint8_t(key);
  return {true, ip};
}

TestResult test_posn(Game& g, CodePos ip, ArgMask mask) { return box_test(g, ip, mask, Edge::left, Edge::left); }
TestResult test_obj_in_box(Game& g, CodePos ip, ArgMask mask) { return box_test(g, ip, mask, Edge::left, Edge::right); }
TestResult test_center_posn(Game& g, CodePos ip, ArgMask mask) { return box_test(g, ip, mask, Edge::center, Edge::center); }
TestResult test_right_posn(Game& g, CodePos ip, ArgMask mask) { return box_test(g, ip, mask, Edge::right, Edge::right); }
