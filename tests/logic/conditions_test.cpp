// The tests on variables, flags, keys and object positions, each run inside a condition.
#include "input/events.h"
#include "logic_fixture.h"

namespace {
// Runs each condition test as real bytecode and learns its result from a side effect: holds()
// wraps the test in an if whose block sets flag 200. The tests prepare variables, flags, events or
// objects in the shared game g first, and that state lasts from one holds() call to the next. Flag
// 200 is therefore reserved for the result.
class ConditionsTest : public LogicTest {
 protected:
  bool holds(const CondTest& t) {
    // Without this reset, a true result would leave the flag set and make the next false test look
    // true.
    flag_reset(g.state, 200);
    run(LogicBuilder().if_({t}).cmd("cmd.set", {200}).end_if().ret());
    return flag(200);
  }
};

// As signed bytes 200 would be -56 and the order against 7 would turn round. The first operand is
// a variable number; the second is a plain number for .n and a variable number for .v.
TEST_F(ConditionsTest, ComparisonsAreUnsigned) {
  var(10) = 200;
  var(11) = 7;
  var(12) = 200;
  const struct {
    const char* name;
    int a, b;
    bool expected;
  } cases[] = {
      {"equal.n", 10, 200, true},  {"equal.n", 10, 7, false},   {"equal.v", 10, 12, true},
      {"equal.v", 10, 11, false},  {"less.n", 11, 200, true},   {"less.n", 10, 7, false},
      {"less.n", 10, 200, false},  {"less.v", 11, 10, true},    {"less.v", 10, 12, false},
      {"greater.n", 10, 7, true},  {"greater.n", 10, 200, false}, {"greater.v", 10, 11, true},
      {"greater.v", 11, 10, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(holds(test(c.name, {c.a, c.b})), c.expected) << c.name << " " << c.a << " " << c.b;
}

TEST_F(ConditionsTest, FlagTests) {
  flag_set(g.state, 33);
  // Flags 5 and 6 stay clear, so isset.v can only hold by going through the variable to flag 33.
  var(5) = 33;
  var(6) = 34;
  EXPECT_TRUE(holds(test("isset", {33})));
  EXPECT_FALSE(holds(test("isset", {34})));
  EXPECT_TRUE(holds(test("isset.v", {5})));
  EXPECT_FALSE(holds(test("isset.v", {6})));
}

TEST_F(ConditionsTest, HaveKeyTakesTheFirstQueuedKeyPress) {
  EXPECT_FALSE(holds(test("have.key")));  // nothing queued
  event_push(g, 2, 3);                    // a direction: passed over
  event_push(g, 1, 'q');
  event_push(g, 1, 'r');
  EXPECT_TRUE(holds(test("have.key")));
  EXPECT_EQ(var(kVarKey), 'q');
  EXPECT_TRUE(holds(test("have.key")));  // the key variable already holds one
  EXPECT_EQ(var(kVarKey), 'q');
  // The 'r' stayed queued during the second call, because a filled key variable answers without
  // taking an event. Clearing it lets the next call fetch one.
  var(kVarKey) = 0;
  EXPECT_TRUE(holds(test("have.key")));
  EXPECT_EQ(var(kVarKey), 'r');
}

TEST_F(ConditionsTest, PositionTests) {
  g.view.objs.resize(3);
  AnimObj& o = g.view.objs[2];
  o.x = 40;
  o.y = 100;
  o.xs = 10;  // covers columns 40 to 49, centre 45
  // Box edges are inclusive. posn checks column 40, center.posn 40 + 10 / 2 = 45, right.posn 40 +
  // 10 - 1 = 49, and obj.in.box needs both 40 and 49 inside.
  const struct {
    const char* name;
    int x1, y1, x2, y2;
    bool expected;
  } cases[] = {
      {"posn", 40, 100, 40, 100, true},       {"posn", 41, 0, 255, 255, false},
      {"posn", 0, 0, 39, 255, false},         {"posn", 0, 101, 255, 255, false},
      {"posn", 0, 0, 255, 99, false},         {"obj.in.box", 40, 100, 49, 100, true},
      {"obj.in.box", 40, 100, 48, 100, false}, {"obj.in.box", 41, 100, 49, 100, false},
      {"center.posn", 45, 100, 45, 100, true}, {"center.posn", 46, 0, 255, 255, false},
      {"center.posn", 0, 0, 44, 255, false},  {"right.posn", 49, 100, 49, 100, true},
      {"right.posn", 50, 0, 255, 255, false}, {"right.posn", 0, 0, 48, 255, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(holds(test(c.name, {2, c.x1, c.y1, c.x2, c.y2})), c.expected)
        << c.name << " " << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

TEST_F(ConditionsTest, PositionOfAMissingObjectIsFalseAndConsumesTheBox) {
  // Objects 0 to 2 exist, so 3 is the first missing number.
  g.view.objs.resize(3);
  // The box bytes would read as an end of condition and a jump if they were not consumed.
  for (const char* name : {"posn", "obj.in.box", "center.posn", "right.posn"}) {
    EXPECT_FALSE(holds(test(name, {3, 0xFF, 0, 0xFE, 0xFF}))) << name;
    // This box covers every byte position, so only the missing object can make posn false. The
    // negated test must also reach the block, which a wrongly placed read would put at risk.
    EXPECT_TRUE(holds(not_(test(name, {250, 0, 0, 255, 255})))) << name;
  }
}
}  // namespace
