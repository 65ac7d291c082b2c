// The test `said` and cmd.parse, run as real bytecode by the executor.
#include <string>
#include <vector>

#include "input/parser.h"
#include "logic/logic_fixture.h"
#include "parser_words.h"

namespace {

class Said : public LogicTest {
 protected:
  Said() { g.vocabulary = words_file(kTestWords); }

  // A fresh line, as the input line hands it over at the start of a cycle.
  void enter(const char* line) {
    flag_reset(g.state, kFlagEntered);
    flag_reset(g.state, kFlagSaidAccepted);
    parse_line(g, line);
  }
  // Runs `if (said(words)) set 200` and tells whether the block ran.
  bool said_holds(const std::vector<uint16_t>& words) {
    flag_reset(g.state, 200);
    run(LogicBuilder().if_({said(words)}).cmd("cmd.set", {200}).end_if().ret());
    return flag(200);
  }
};

TEST_F(Said, WordListsAgainstLines) {
  const struct {
    const char* line;
    std::vector<uint16_t> words;
    bool expected;
  } cases[] = {
      {"look at the tree", {11, 12}, true},
      {"look at the tree", {11}, false},          // a word left over
      {"look at the tree", {11, 12, 12}, false},  // more words asked than typed
      {"look at the tree", {10, 12}, false},
      {"look at the tree", {1, 1}, true},
      {"look at the tree", {1}, false},
      {"look at the tree", {1, 9999}, true},
      {"look at the tree", {11, 12, 9999}, true},  // the rest of the line may be empty
      {"look at the tree", {9999}, true},
      {"look at the tree", {9999, 77}, true},  // words after 9999 are not compared
      {"look at the tree", {}, false},
      {"look", {10}, true},
      {"look tree", {10}, false},
      {"look xyzzy tree", {1, 9999}, true},  // an unknown second word
      {"look xyzzy tree", {10, 1}, true},    // 1 matches the unknown word's slot
      {"look xyzzy tree", {9999}, true},
      {"look xyzzy tree", {10}, false},
      {"look xyzzy tree", {10, 12}, false},
      {"xyzzy", {9999}, true},
      {"xyzzy", {1}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words) + " for " + c.line);
    enter(c.line);
    EXPECT_EQ(said_holds(c.words), c.expected);
    EXPECT_EQ(flag(kFlagSaidAccepted), c.expected);
  }
}

TEST_F(Said, OnlyTheFirstAcceptingSaidOfACycleHolds) {
  enter("look at the tree");
  LogicBuilder b;
  b.if_({said({11, 12})}).cmd("cmd.set", {100}).end_if();
  b.if_({said({10})}).cmd("cmd.set", {101}).end_if();
  b.if_({said({11, 12})}).cmd("cmd.set", {102}).end_if();
  b.if_({said({1, 9999})}).cmd("cmd.set", {103}).end_if();
  run(b.ret());
  EXPECT_TRUE(flag(100));
  EXPECT_FALSE(flag(101));
  EXPECT_FALSE(flag(102));
  EXPECT_FALSE(flag(103));
  EXPECT_TRUE(flag(kFlagSaidAccepted));
  // The next cycle resets flag 4 (and 2: the line is no longer new).
  flag_reset(g.state, kFlagSaidAccepted);
  EXPECT_TRUE(said_holds({11, 12}));
  flag_reset(g.state, kFlagSaidAccepted);
  flag_reset(g.state, kFlagEntered);
  EXPECT_FALSE(said_holds({11, 12}));
}

TEST_F(Said, UnknownWordSetsVariable9AndStillMatchesAnyWord) {
  enter("look xyzzy tree");
  EXPECT_EQ(var(kVarUnknownWord), 2);
  EXPECT_EQ(g.input.parser.word_count, 2);
  EXPECT_TRUE(said_holds({1, 9999}));
}

TEST_F(Said, WithoutALineOnlyAnEmptyListHolds) {
  EXPECT_FALSE(said_holds({9999}));
  EXPECT_FALSE(said_holds({1, 9999}));
  EXPECT_TRUE(said_holds({}));
}

// The word list is read by the test itself: whether it holds or not, the executor must go
// on exactly after it, even when the words hold bytes that look like structure codes.
TEST_F(Said, ConsumesItsArgumentsWhateverTheOutcome) {
  enter("look at the tree");
  flag_set(g.state, 5);
  LogicBuilder b;
  b.if_({any({said({0xFCFF, 0xFFFC, 0x0E0E}), test("isset", {5})}), test("isset", {5})})
      .cmd("cmd.set", {100})
      .end_if();
  b.if_({said({11, 12}), test("isset", {5})}).cmd("cmd.set", {101}).end_if();
  b.if_({not_(said({11, 12})), test("isset", {5})}).cmd("cmd.set", {102}).end_if();  // flag 4
  b.cmd("cmd.set", {103});
  run(b.ret());
  EXPECT_TRUE(flag(100));
  EXPECT_TRUE(flag(101));
  EXPECT_TRUE(flag(102));
  EXPECT_TRUE(flag(103));
}

TEST_F(Said, ParseCommandParsesAString) {
  const std::string text = "get the tree";
  std::copy(text.begin(), text.end(), g.state.strings[3].begin());
  flag_set(g.state, kFlagSaidAccepted);  // a said already held this cycle
  LogicBuilder b;
  b.cmd("cmd.parse", {3});
  b.if_({said({20, 12})}).cmd("cmd.set", {100}).end_if();
  run(b.ret());
  EXPECT_TRUE(flag(100));
  EXPECT_EQ(word_text(g, 1), "tree");

  // A string filled to its 40 bytes has no terminator: all of it is parsed.
  g.state.strings[4].fill('e');
  g.state.strings[4][0] = 'g';
  run(LogicBuilder().cmd("cmd.parse", {4}).ret());
  EXPECT_EQ(word_text(g, 0), std::string(1, 'g') + std::string(39, 'e'));
  EXPECT_EQ(var(kVarUnknownWord), 1);
}

TEST_F(Said, ParseCommandPastTheStringsOnlyResetsTheFlags) {
  enter("look");
  flag_set(g.state, kFlagSaidAccepted);
  for (int s : {12, 200, 255}) {
    run(LogicBuilder().cmd("cmd.parse", {s}).ret());
    EXPECT_FALSE(flag(kFlagEntered)) << s;
    EXPECT_FALSE(flag(kFlagSaidAccepted)) << s;
    EXPECT_EQ(word_number(g, 0), 10) << s;
  }
}

}  // namespace
