// Arithmetic, indirect assignment, flag commands, the random generator and compare.strings.
#include <cstdio>
#include <tuple>

#include "logic/conditions.h"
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

// random_next: seed = (seed * 31821 + 1) mod 65536, value = (seed / 256) XOR (seed mod 256).
// The values below are worked out by hand from that formula, step by step:
//   seed 1:     1 * 31821 + 1 = 31822 = 0x7C4E            -> 0x7C ^ 0x4E = 0x32 = 50
//               31822 * 31821 + 1 = 1012607863 = 0x2B77 (mod 65536) -> 0x2B ^ 0x77 = 92
//               11127 * 31821 + 1 = 354072268 = 0xB6CC (mod 65536)  -> 0xB6 ^ 0xCC = 122
//   seed 777:   777 * 31821 + 1 = 24724918 = 0x45B6 (mod 65536)      -> 0x45 ^ 0xB6 = 243
//               17846 * 31821 + 1 = 567877567 = 0x1FBF (mod 65536)  -> 0x1F ^ 0xBF = 160
//               8127 * 31821 + 1 = 258609268 = 0x1074 (mod 65536)   -> 0x10 ^ 0x74 = 100
//   seed 29720: 29720 * 31821 + 1 = 945720121 = 0x8B39 (mod 65536)  -> 0x8B ^ 0x39 = 178
//               35641 * 31821 + 1 = 1134132262 = 0x7C26 (mod 65536) -> 0x7C ^ 0x26 = 90
//               31782 * 31821 + 1 = 1011335023 = 0xBF6F (mod 65536) -> 0xBF ^ 0x6F = 208
//   seed 65535: 65535 * 31821 + 1 = 2085389236 = 0x83B4 (mod 65536) -> 0x83 ^ 0xB4 = 55
//               33716 * 31821 + 1 = 1072876837 = 0xCD25 (mod 65536) -> 0xCD ^ 0x25 = 232
//               52517 * 31821 + 1 = 1671143458 = 0xA022 (mod 65536) -> 0xA0 ^ 0x22 = 130
struct RandomCase {
  uint16_t seed;
  uint8_t values[3];
  uint16_t seed_after;
};
constexpr RandomCase kRandomCases[] = {
    {1, {50, 92, 122}, 0xB6CC},
    {777, {243, 160, 100}, 0x1074},
    {29720, {178, 90, 208}, 0xBF6F},
    {65535, {55, 232, 130}, 0xA022},
};

TEST_F(CoreCommandsTest, RandomFollowsTheFormulaFromASeed) {
  for (const RandomCase& c : kRandomCases) {
    g.logic.random_seed = c.seed;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(random_next(g), c.values[i]) << c.seed << " " << i;
    EXPECT_EQ(g.logic.random_seed, c.seed_after) << c.seed;
  }
}

TEST_F(CoreCommandsTest, RandomSeedsFromTheClockOnFirstUse) {
  // The headless time of day starts at 1767225600 s; 1.234 s later the seed is
  // 1767225601 * 20 + 234 * 20 / 1000 = 35344512024 = 29720 (mod 65536): the third case.
  platform.delay(1234);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(random_next(g), kRandomCases[2].values[i]) << i;
  EXPECT_EQ(g.logic.random_seed, kRandomCases[2].seed_after);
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
  // 58235 * 31821 + 1 = 1853095936 = 28276 * 65536: the seed becomes 0 and the value is
  // 0 ^ 0. The next call seeds from the clock, still at 1767225600 s and 0 ms:
  // 1767225600 * 20 = 29696 (mod 65536); 29696 * 31821 + 1 = 944956417 = 0xE401 (mod
  // 65536) -> 0xE4 ^ 0x01 = 229.
  g.logic.random_seed = 58235;
  EXPECT_EQ(random_next(g), 0);
  EXPECT_EQ(g.logic.random_seed, 0);
  EXPECT_EQ(random_next(g), 229);
  EXPECT_EQ(g.logic.random_seed, 0xE401);
}

TEST_F(CoreCommandsTest, RandomRanges) {
  for (int i = 0; i < 50; ++i) {
    run(LogicBuilder().cmd("cmd.random", {5, 5, 40}).cmd("cmd.random", {10, 20, 41}).ret());
    EXPECT_EQ(var(40), 5);
    EXPECT_GE(var(41), 10);
    EXPECT_LE(var(41), 20);
  }
  // From seed 777 the value is 243 (above). With low 10 and high 20 the range is 11:
  // 10 + 243 mod 11 = 10 + 1 = 11. With high < low - 1 (3 < 99) the range, (3 - 100 + 1)
  // mod 65536 = 65440, exceeds the value; with high = low - 1 it is 0. Both give low plus
  // the raw value: (100 + 243) mod 256 = 87.
  const struct {
    int low, high, expected;
  } cases[] = {{10, 20, 11}, {100, 3, 87}, {100, 99, 87}};
  for (const auto& c : cases) {
    g.logic.random_seed = 777;
    run(LogicBuilder().cmd("cmd.random", {c.low, c.high, 42}).ret());
    EXPECT_EQ(var(42), c.expected) << c.low << " " << c.high;
  }
}
}  // namespace

namespace {
// The test reads two string numbers; a number past the 12 strings reads as empty.
TEST_F(CoreCommandsTest, CompareStringsTestsTheTwoStrings) {
  std::snprintf(g.state.strings[2].data(), 40, "Look at it!");
  std::snprintf(g.state.strings[5].data(), 40, "lookatit");
  for (const auto& [a, b, expected] : {std::tuple{2, 5, true}, {2, 3, false}, {3, 40, true}}) {
    g.state.flags[50] = 0;
    run(LogicBuilder().if_({test("compare.strings", {a, b})}).cmd("cmd.set", {50}).end_if().ret());
    EXPECT_EQ(flag(50), expected) << a << " " << b;
  }
}

TEST(CompareStrings, IgnoresCaseBlanksAndPunctuation) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"Open the door", "open the door", true},
      {"open the door!", "OPEN THEDOOR", true},
      {"o.p,e;n:'-\tdoor", "open door", true},
      {"", " .,;:'!-\t", true},
      {"open door", "open doors", false},
      {"open-door", "open_door", false},  // '_' is not one of the ignored characters
      {"caf\xe9", "CAF\xc9", false},       // only ASCII letters are folded
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " | " + c.b);
    EXPECT_EQ(strings_match(c.a, c.b), c.equal);
  }
}
}  // namespace
