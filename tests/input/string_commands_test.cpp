// The string commands, the %w substitution, and the strings and lines in the JSON state.
#include <gtest/gtest.h>

#include "line_fixture.h"
#include "run/state_json.h"

namespace {

using Strings = LineTest;

TEST_F(Strings, SetStringCopiesAtMost40BytesAndGuardsItsNumbers) {
  const std::string long_text(45, 'x');
  commands({{"cmd.set.string", {1, 1}}, {"cmd.set.string", {2, 2}}, {"cmd.set.string", {3, 3}}},
           {"hello", long_text, ""});
  EXPECT_EQ(string(1), "hello");
  EXPECT_EQ(std::string(g.state.strings[2].data(), 40), std::string(40, 'x'));  // no terminator
  EXPECT_EQ(string(2), std::string(40, 'x'));
  EXPECT_EQ(string(3), "");

  const GameState before = g.state;
  commands({{"cmd.set.string", {12, 1}}, {"cmd.set.string", {255, 1}},
            {"cmd.set.string", {1, 9}}});  // past the strings, and a message that is not there
  EXPECT_EQ(g.state.strings, before.strings);
  EXPECT_EQ(g.state.vars, before.vars);
  EXPECT_EQ(g.state.flags, before.flags);
}

TEST_F(Strings, WordToStringCopiesTheWordAsTypedAndNothingPastTheWords) {
  parse_line(g, "Look at the TREE");
  commands({{"cmd.word.to.string", {1, 0}},
            {"cmd.word.to.string", {2, 1}},
            {"cmd.set.string", {3, 1}},
            {"cmd.word.to.string", {3, 2}},  // two words only: string 3 becomes empty
            {"cmd.word.to.string", {4, 255}},
            {"cmd.word.to.string", {12, 0}}},
           {"full"});
  EXPECT_EQ(string(1), "Look at");
  EXPECT_EQ(string(2), "TREE");
  EXPECT_EQ(string(3), "");
  EXPECT_EQ(string(4), "");
}

TEST_F(Strings, SetGameIdKeepsSevenCharacters) {
  commands({{"cmd.set.game.id", {1}}}, {"ABCDEFGHIJ"});
  EXPECT_EQ(g.core.game_id, "ABCDEFG");
  commands({{"cmd.set.game.id", {1}}, {"cmd.set.game.id", {7}}}, {"MOOR"});  // 7: no message
  EXPECT_EQ(g.core.game_id, "MOOR");
}

TEST_F(Strings, WordSubstitutionShowsTheEnteredWordsCountedFrom1) {
  parse_line(g, "get the tree");
  EXPECT_EQ(text_expand(g, "[%w1|%w2|%w3|%w0|%w11]", 40).text, "[get|tree|||]");
  parse_line(g, "get xyzzy");  // an unknown word keeps its text
  EXPECT_EQ(text_expand(g, "%w2!", 40).text, "xyzzy!");
}

TEST_F(Strings, StateHoldsTheStringsTheTypedLineAndThePreviousLine) {
  accept(">");
  keys("type look\nkey ENTER\n");
  event_push(g, 1, 0xE9);  // a key code above 127, as a program event can give
  keys("type x\n");
  const nlohmann::json j = state_json(g);
  EXPECT_EQ(j["strings"][0], ">");
  EXPECT_EQ(j["input_prev"], "look");
  EXPECT_EQ(j["input_line"], "\xC3\xA9x");  // bytes as Latin-1 characters
  EXPECT_EQ(j["words"][0]["num"], 10);
}

}  // namespace
