// Arithmetic, indirect assignment, flag commands and the random generator.
#include "logic_fixture.h"

namespace {
using CoreCommandsTest = LogicTest;

TEST_F(CoreCommandsTest, ArithmeticWrapsAndSaturates) {
  // Variable 20 is the target, variable 21 the second operand of the .v forms.
  const struct {
    const char* name;
    int start, operand, expected;
  } cases[] = {
      {"cmd.increment", 254, -1, 255}, {"cmd.increment", 255, -1, 255},
      {"cmd.decrement", 1, -1, 0},     {"cmd.decrement", 0, -1, 0},
      {"cmd.assignn", 9, 77, 77},      {"cmd.assignv", 9, 78, 78},
      {"cmd.addn", 250, 10, 4},        {"cmd.addv", 250, 10, 4},
      {"cmd.subn", 5, 10, 251},        {"cmd.subv", 5, 10, 251},
      {"cmd.mult.n", 16, 16, 0},       {"cmd.mult.v", 7, 3, 21},
      {"cmd.div.n", 7, 2, 3},          {"cmd.div.v", 255, 16, 15},
      // Division by 0 has no quotient: the variable keeps its value.
      {"cmd.div.n", 9, 0, 9},          {"cmd.div.v", 9, 0, 9},
  };
  for (const auto& c : cases) {
    var(20) = uint8_t(c.start);
    var(21) = uint8_t(c.operand);
    std::string name = c.name;
    LogicBuilder b;
    if (c.operand < 0) b.cmd(name, {20});
    else if (name.back() == 'v') b.cmd(name, {20, 21});  // the second operand is a variable
    else b.cmd(name, {20, c.operand});
    run(b.ret());
    EXPECT_EQ(var(20), c.expected) << c.name << " " << c.start << " " << c.operand;
  }
}

TEST_F(CoreCommandsTest, IndirectAssignment) {
  var(1) = 30;
  var(2) = 99;
  run(LogicBuilder().cmd("cmd.lindirectn", {1, 7}).ret());
  EXPECT_EQ(var(30), 7);
  run(LogicBuilder().cmd("cmd.lindirectv", {1, 2}).ret());
  EXPECT_EQ(var(30), 99);
  var(31) = 44;
  var(3) = 31;
  run(LogicBuilder().cmd("cmd.rindirect", {4, 3}).ret());
  EXPECT_EQ(var(4), 44);
}

TEST_F(CoreCommandsTest, FlagCommands) {
  var(8) = 60;
  run(LogicBuilder().cmd("cmd.set", {50}).cmd("cmd.set.v", {8}).cmd("cmd.toggle", {51}).ret());
  EXPECT_TRUE(flag(50));
  EXPECT_TRUE(flag(60));
  EXPECT_TRUE(flag(51));
  run(LogicBuilder().cmd("cmd.reset", {50}).cmd("cmd.reset.v", {8}).cmd("cmd.toggle", {51}).ret());
  EXPECT_FALSE(flag(50));
  EXPECT_FALSE(flag(60));
  EXPECT_FALSE(flag(51));
  run(LogicBuilder().cmd("cmd.toggle.v", {8}).ret());
  EXPECT_TRUE(flag(60));
  EXPECT_EQ(g.state.flags[60], 1);
}

// The value random_next gives from `seed`, and the seed after it.
uint8_t lcg_step(uint16_t& seed) {
  seed = uint16_t(seed * 31821u + 1);
  return uint8_t((seed >> 8) ^ (seed & 0xFF));
}

uint16_t clock_seed(Platform& p) {
  int64_t s;
  int ms;
  p.time_of_day(s, ms);
  return uint16_t(uint64_t(s) * 20 + uint64_t(ms) * 20 / 1000);
}

TEST_F(CoreCommandsTest, RandomSeedsFromTheClockOnFirstUse) {
  platform.delay(1234);  // a moment with milliseconds, so both parts of the seed count
  uint16_t seed = clock_seed(platform);
  ASSERT_NE(seed, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(random_next(g), lcg_step(seed)) << i;
  EXPECT_EQ(g.logic.random_seed, seed);
}

TEST_F(CoreCommandsTest, RunsStartedAtDifferentMomentsDiffer) {
  HeadlessPlatform other_platform;
  Game other(other_platform);
  other_platform.delay(50);  // one twentieth of a second later
  std::vector<uint8_t> a, b;
  for (int i = 0; i < 8; ++i) {
    a.push_back(random_next(g));
    b.push_back(random_next(other));
  }
  EXPECT_NE(a, b);
}

TEST_F(CoreCommandsTest, SeedThatComesBackToZeroIsTakenFromTheClockAgain) {
  // The seed s with s * 31821 + 1 = 0 (mod 65536).
  uint16_t inverse = 1;
  for (int i = 0; i < 16; ++i) inverse = uint16_t(inverse * (2 - 31821u * inverse));
  g.logic.random_seed = uint16_t(-inverse);
  random_next(g);
  EXPECT_EQ(g.logic.random_seed, 0);
  uint16_t seed = clock_seed(platform);
  EXPECT_EQ(random_next(g), lcg_step(seed));
}

TEST_F(CoreCommandsTest, RandomRanges) {
  for (int i = 0; i < 50; ++i) {
    run(LogicBuilder().cmd("cmd.random", {5, 5, 40}).cmd("cmd.random", {10, 20, 41}).ret());
    EXPECT_EQ(var(40), 5);
    EXPECT_GE(var(41), 10);
    EXPECT_LE(var(41), 20);
  }
  // high < low - 1: low plus the raw value; a range of 0 (high = low - 1) gives the same.
  for (int high : {3, 99}) {
    g.logic.random_seed = 777;
    uint16_t seed = 777;
    run(LogicBuilder().cmd("cmd.random", {100, high, 42}).ret());
    EXPECT_EQ(var(42), uint8_t(100 + lcg_step(seed))) << high;
  }
}
}  // namespace
