// The executor: end of logic, conditions with not and or-groups, skips, jumps, bad codes.
#include "core/clock.h"
#include "input/events.h"
#include "logic_fixture.h"

namespace {
// Flags 1 and 2 are set in every case below, flags 3 and 4 are not.
constexpr int kTrue1 = 1, kTrue2 = 2, kFalse1 = 3, kFalse2 = 4;

class ExecutorTest : public LogicTest {
 protected:
  ExecutorTest() {
    flag_set(g.state, kTrue1);
    flag_set(g.state, kTrue2);
  }
  // Runs `if (condition) { set 100 }` and says whether the block ran.
  bool block_runs(const Condition& c) {
    flag_reset(g.state, 100);
    run(LogicBuilder().if_(c).cmd("cmd.set", {100}).end_if().ret());
    return flag(100);
  }
};

TEST_F(ExecutorTest, ZeroFirstEndsAtOnce) {
  CodePos end = run(LogicBuilder().ret().cmd("cmd.set", {50}).ret());
  EXPECT_FALSE(flag(50));
  EXPECT_EQ(end, 3);  // just past the 0x00 at code position 2
}

TEST_F(ExecutorTest, ReturnsThePositionAfterTheFinalZero) {
  EXPECT_EQ(run(LogicBuilder().cmd("cmd.set", {50}).ret()), 2 + 3);
  EXPECT_TRUE(flag(50));
}

TEST_F(ExecutorTest, NotNegatesAndTwoNotsCancel) {
  EXPECT_TRUE(block_runs({test("isset", {kTrue1})}));
  EXPECT_FALSE(block_runs({not_(test("isset", {kTrue1}))}));
  EXPECT_TRUE(block_runs({not_(test("isset", {kFalse1}))}));
  // Two 0xFD bytes before one test.
  for (int f : {kTrue1, kFalse1}) {
    flag_reset(g.state, 100);
    run(LogicBuilder().bytes({0xFF, 0xFD, 0xFD, 7, f, 0xFF, 2, 0}).cmd("cmd.set", {100}).ret());
    EXPECT_EQ(flag(100), f == kTrue1) << f;
  }
  // The not applies to one test only.
  EXPECT_TRUE(block_runs({not_(test("isset", {kFalse1})), test("isset", {kTrue2})}));
}

TEST_F(ExecutorTest, OrGroupCountsAsOneTest) {
  // (t1 or t2) and t3, over every combination.
  for (int bits = 0; bits < 8; ++bits) {
    auto t = [&](int bit) { return test("isset", {(bits >> bit) & 1 ? kTrue1 : kFalse1}); };
    bool expected = ((bits & 1) || (bits & 2)) && (bits & 4);
    EXPECT_EQ(block_runs({any({t(0), t(1)}), t(2)}), expected) << bits;
  }
  EXPECT_TRUE(block_runs({any({not_(test("isset", {kTrue1})), test("isset", {kTrue2})})}));
  EXPECT_FALSE(block_runs({any({test("isset", {kFalse1}), test("isset", {kFalse2})})}));
}

TEST_F(ExecutorTest, TrueTestInOrGroupSkipsTheRestUnevaluated) {
  // have.key would take the queued key into the key variable if it were evaluated.
  event_push(g, 1, 'k');
  EXPECT_TRUE(block_runs({any({test("isset", {kTrue1}), test("have.key"),
                               said({0x0A0A, 0xFF0A, 0xFC0A})}),
                          test("isset", {kTrue2})}));
  EXPECT_EQ(var(kVarKey), 0);
  // Evaluated when the first test is false.
  EXPECT_TRUE(block_runs({any({test("isset", {kFalse1}), test("have.key")})}));
  EXPECT_EQ(var(kVarKey), 'k');
}

TEST_F(ExecutorTest, FalseTestSkipsTheRestOfTheCondition) {
  // said's words hold 0xFF and 0xFC bytes: they must be passed over as arguments.
  event_push(g, 1, 'k');
  LogicBuilder b;
  b.if_({test("isset", {kFalse1}), said({0x0A0A, 0xFF0A, 0xFC0A, 0x0A0A}), test("have.key")})
      .cmd("cmd.set", {100})
      .end_if()
      .cmd("cmd.set", {101})
      .ret();
  run(b);
  EXPECT_FALSE(flag(100));
  EXPECT_TRUE(flag(101));
  EXPECT_EQ(var(kVarKey), 0);
}

TEST_F(ExecutorTest, SaidWithoutAnEnteredLineIsFalseAndKeepsItsArguments) {
  EXPECT_FALSE(block_runs({said({1, 9999})}));
  EXPECT_TRUE(block_runs({not_(said({0xFFFF, 0xFFFF})), test("isset", {kTrue1})}));
}

TEST_F(ExecutorTest, JumpOffsetZeroGoesOnAfterTheOffset) {
  run(LogicBuilder().jump_offset(0).cmd("cmd.set", {50}).ret());
  EXPECT_TRUE(flag(50));
}

TEST_F(ExecutorTest, JumpsForwardAndBackward) {
  LogicBuilder b;
  b.jump("start").label("skipped").cmd("cmd.set", {50});
  b.label("start").label("top").cmd("cmd.increment", {30});
  b.if_({test("less.n", {30, 5})}).jump("top").end_if();
  b.ret();
  run(b);
  EXPECT_FALSE(flag(50));
  EXPECT_EQ(var(30), 5);
}

// A logic that waits for the clock's second to change within one run: time must pass
// while it loops, or the wait never ends in a headless run (and holds a core in a window).
TEST_F(ExecutorTest, LoopWaitingForTheClockSleepsUntilTheSecondChanges) {
  clock_start(g);
  g.logic.step_budget = 20'000'000;  // ends the run should the wait never end
  LogicBuilder b;
  b.cmd("cmd.assignv", {30, kVarSeconds});
  b.label("wait").if_({test("equal.v", {kVarSeconds, 30})}).jump("wait").end_if();
  b.cmd("cmd.set", {50}).ret();
  const uint32_t start = platform.ticks();
  run(b);
  EXPECT_TRUE(flag(50));
  EXPECT_EQ(var(kVarSeconds), 1);
  EXPECT_LT(g.logic.steps_used, g.logic.step_budget);
  EXPECT_GE(platform.ticks() - start, 1000u);
  g.core.clock_state = 2;
}

// A short loop runs without any pause: a count of 0 to 255, over and over.
TEST_F(ExecutorTest, ShortLoopsTakeNoTime) {
  LogicBuilder b;
  b.cmd("cmd.assignn", {31, 0});
  b.label("outer").cmd("cmd.assignn", {30, 0});
  b.label("inner").cmd("cmd.increment", {30});
  b.if_({test("less.n", {30, 255})}).jump("inner").end_if();
  b.cmd("cmd.increment", {31});
  b.if_({test("less.n", {31, 30})}).jump("outer").end_if();
  b.ret();
  const uint32_t start = platform.ticks();
  run(b);
  EXPECT_EQ(var(31), 30);  // 30 x 255 = 7,650 backward jumps and more
  EXPECT_EQ(platform.ticks(), start);
}

TEST_F(ExecutorTest, ElseBlockRunsWhenTheConditionIsFalse) {
  for (int f : {kTrue1, kFalse1}) {
    var(40) = 0;
    run(LogicBuilder()
            .if_({test("isset", {f})})
            .cmd("cmd.assignn", {40, 1})
            .else_()
            .cmd("cmd.assignn", {40, 2})
            .end_if()
            .cmd("cmd.addn", {40, 10})
            .ret());
    EXPECT_EQ(var(40), f == kTrue1 ? 11 : 12);
  }
}

TEST_F(ExecutorTest, IncompleteCommandSkipsItsArguments) {
  // cmd.unknown.170 takes 1 byte; it would read as a condition.
  run(LogicBuilder().cmd("cmd.unknown.170", {0xFF}).cmd("cmd.set", {50}).ret());
  EXPECT_TRUE(flag(50));
}

TEST_F(ExecutorTest, StrayOrAndNotInPlaceOfACommandArePassedOver) {
  run(LogicBuilder().bytes({0xFC, 0xFD, 0xFD}).cmd("cmd.set", {50}).bytes({0xFC}).ret());
  EXPECT_TRUE(flag(50));
  EXPECT_EQ(run_code({0xFC}), 2 + 2);  // the stray byte, then the end of the code
  EXPECT_EQ(run_code({0xFD, 0xFD}), 2 + 3);
}

TEST_F(ExecutorTest, BadCommandCodesRaiseError16) {
  for (int code : {0xAE, 200, 0xFB}) {
    auto e = run_error(LogicBuilder().cmd("cmd.set", {50}).bytes({code}).cmd("cmd.set", {51}).ret());
    ASSERT_TRUE(e) << code;
    EXPECT_EQ(e->code, 16);
    EXPECT_EQ(e->value, code);
    EXPECT_EQ(var(kVarErrorCode), 16);
    EXPECT_EQ(var(kVarErrorValue), code);
    EXPECT_TRUE(flag(50));
    EXPECT_FALSE(flag(51));
  }
}

TEST_F(ExecutorTest, BadTestCodesRaiseError15) {
  for (int code : {19, 0x80, 0xFE}) {
    auto e = run_error(LogicBuilder().bytes({0xFF, code, 0xFF, 0, 0}).ret());
    ASSERT_TRUE(e) << code;
    EXPECT_EQ(e->code, 15);
    EXPECT_EQ(e->value, code);
  }
}

TEST_F(ExecutorTest, BadTestCodesWhileSkippingAreJustPassedOver) {
  // In block_skip after a false test, and in or_skip after a true one.
  run(LogicBuilder().bytes({0xFF, 7, kFalse1, 19, 0xFE, 0xFF, 2, 0}).cmd("cmd.set", {100}).cmd("cmd.set", {101}).ret());
  EXPECT_FALSE(flag(100));
  EXPECT_TRUE(flag(101));
  run(LogicBuilder().bytes({0xFF, 0xFC, 7, kTrue1, 19, 0xFE, 0xFC, 0xFF, 2, 0}).cmd("cmd.set", {102}).ret());
  EXPECT_TRUE(flag(102));
}

TEST_F(ExecutorTest, ErrorInACalledLogicLeavesOnlyLogicZeroLoaded) {
  logics_free(g);
  logic_attach(g, 0, LogicBuilder().cmd("cmd.call", {7}).ret().resource(g.settings.key));
  logic_attach(g, 7, LogicBuilder().bytes({200}).ret().resource(g.settings.key));
  EXPECT_THROW(logic_call(g, 0), GameErrorUnwind);
  ASSERT_NE(g.logic.head, nullptr);
  EXPECT_EQ(g.logic.head->num, 0);
  EXPECT_EQ(g.logic.head->next, nullptr);
  EXPECT_EQ(g.logic.current, g.logic.head.get());  // never left pointing at a freed record
  EXPECT_EQ(g.logic.call_depth, 0);
}
}  // namespace
