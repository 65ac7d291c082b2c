// Expansion of game texts: every substitution, escapes, wrapping with its line counts, and
// the bounds on self-naming messages, buffer size, padding and item numbers.
#include <gtest/gtest.h>

#include "bytecode/logic_builder.h"
#include "core/errors.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "text/text.h"

namespace {

class TextExpand : public ::testing::Test {
 protected:
  void SetUp() override {
    // Logic 0: 1 "%g1" (itself), 2 "zero", 3 "%m4" (logic 0's own message 4), 4 "four",
    //          5 "%g6", 6 "<%g5>" (the two name each other).
    // Logic 7, the current one: 1 "seven one", 2 "my string", 3 "%g2", 4 "%g3".
    LogicBuilder l0, l7;
    for (const char* m : {"%g1", "zero", "%m4", "four", "%g6", "<%g5>"}) l0.message(m);
    for (const char* m : {"seven one", "my string", "%g2", "%g3"}) l7.message(m);
    logic_attach(g, 0, l0.ret().resource(g.settings.key));
    g.logic.current = logic_attach(g, 7, l7.ret().resource(g.settings.key));
    g.state.vars[3] = 7;
    g.state.vars[4] = 200;
    g.state.vars[5] = 1;    // item 1
    g.state.vars[6] = 250;  // past the item table
    set_string(0, "Ann");
    // Items: 0 "lamp", 1 "old key".
    g.inv.object_file = {6, 0, 0, 6, 0, 1, 11, 0, 2, 'l', 'a', 'm', 'p', 0,
                         'o', 'l', 'd', ' ', 'k', 'e', 'y', 0};
    g.inv.names_offset = 6;
    g.inv.item_count = 2;
  }
  void set_string(int n, const std::string& s) {
    auto& str = g.state.strings[size_t(n)];
    str.fill(0);
    s.copy(str.data(), str.size());
  }

  HeadlessPlatform pf;
  Game g{pf};
};

TEST_F(TextExpand, Substitutions) {
  const struct {
    const char* text;
    const char* expanded;
  } cases[] = {
      {"Score %v3|3, %m2.", "Score 007, my string."},
      {"%v4|2", "200"},                 // a longer number is not cut
      {"%v3|0 %v3 %v4|5", "7 7 00200"},
      {"%v3|99", "0000000007"},         // padding stops at 10 characters
      {"\\%v3 a\\\\b", "%v3 a\\b"},     // escapes make the next character literal
      {"end\\", "end"},                 // an escape at the very end is dropped
      {"50%", "50"},                    // a '%' at the very end is dropped
      {"a%q12b%z", "ab"},               // unknown letters drop the '%', letter and digits
      {"%m1/%m9/%m0", "seven one//"},   // messages past the table give nothing
      {"%g2 %g4", "zero four"},
      {"%m3", "zero"},                  // %g inside a message of the current logic
      {"%g3", "four"},                  // %m inside logic 0's message is logic 0's
      {"%m4", "four"},                  // ... also reached through the current logic
      {"%s0-%s11-%s12-%s999", "Ann---"},
      {"%o5 %o6 %o999 %o0", "old key   lamp"},  // var 0 is 0: item 0
      {"%w1%w0%w3x", "x"},              // no words entered
      {"%v999|3x%v256", "x"},           // no such variables
  };
  for (const auto& c : cases) {
    Expanded e = text_expand(g, c.text, 40);
    EXPECT_EQ(e.text, c.expanded) << c.text;
  }
}

TEST_F(TextExpand, TheEscapeCharacterCanChange) {
  g.text.escape_char = '@';
  EXPECT_EQ(text_expand(g, "C:\\GAME @%v3 @@", 40).text, "C:\\GAME %v3 @");
}

TEST_F(TextExpand, WrappingAndLineCounts) {
  const struct {
    const char* text;
    uint16_t width;
    const char* expanded;
    uint16_t lines, widest;
  } cases[] = {
      {"aaa bbb", 5, "aaa\nbbb", 2, 3},
      {"a b\ncdefgh", 4, "a b\ncdef\ngh", 3, 4},  // the first line's space plays no part
      {"abcde", 5, "abcde\n", 2, 5},              // exactly the width: a break before the end
      {"ab cd", 5, "ab\ncd", 2, 2},               // with a space the last word moves down
      {"", 30, "", 1, 0},
      {"one\n\nthree", 30, "one\n\nthree", 3, 5},
      {"Score %v3|3 and more", 9, "Score\n007 and\nmore", 3, 7},  // a substitution wraps too
      {"x\\ y", 2, "x \ny", 2, 2},                // an escaped space is no break point
  };
  for (const auto& c : cases) {
    Expanded e = text_expand(g, c.text, c.width);
    EXPECT_EQ(e.text, c.expanded) << c.text;
    EXPECT_EQ(e.line_count, c.lines) << c.text;
    EXPECT_EQ(e.widest, c.widest) << c.text;
  }
  Expanded e = text_expand(g, std::string(45, 'w').c_str(), 30);
  EXPECT_EQ(e.text, std::string(30, 'w') + "\n" + std::string(15, 'w'));
  EXPECT_EQ(e.line_count, 2);
  EXPECT_EQ(e.widest, 30);
  Expanded absent = text_expand(g, nullptr, 30);
  EXPECT_EQ(absent.text, "");
  EXPECT_EQ(absent.line_count, 0);
}

TEST_F(TextExpand, StopsAfterTwentyWrappedLines) {
  std::string words;
  for (int i = 0; i < 40; ++i) words += "word ";
  Expanded e = text_expand(g, words.c_str(), 5);  // a line a word
  EXPECT_EQ(e.line_count, 21);
  EXPECT_EQ(text_expand(g, "x", 0).text, "\nx\n");  // width 0: a break before every element
  EXPECT_EQ(text_expand(g, std::string(100, 'x').c_str(), 0).line_count, 21);
}

// Deviations: texts that name themselves or each other, and texts longer than the buffer.
TEST_F(TextExpand, SelfNamingMessagesEndAtTheDepthBound) {
  EXPECT_EQ(text_expand(g, "a%g1b", 40).text, "ab");
  EXPECT_EQ(text_expand(g, "%g5", 40).text, "<<<<>>>>");  // 8 levels: 5, 6, 5, 6, ...
  set_string(1, "[%s1]");
  EXPECT_EQ(text_expand(g, "%s1", 40).text, "[[[[[[[[]]]]]]]]");
}

TEST_F(TextExpand, NothingBeyondTheWindowBuffer) {
  const std::string line = std::string(30, 'x') + "\n";
  std::string text;
  while (text.size() < 3 * kWindowBufferSize) text += line;
  Expanded e = text_expand(g, text.c_str(), 40);
  EXPECT_EQ(e.text.size(), kWindowBufferSize);
  EXPECT_EQ(e.text, text.substr(0, kWindowBufferSize));
  set_string(2, std::string(40, 's'));  // forty long: no terminating NUL
  set_string(3, "tail");                 // what a reader running on into string 3 would show
  std::string many;
  for (int i = 0; i < 100; ++i) many += "%s2";
  Expanded s = text_expand(g, many.c_str(), 40);
  EXPECT_LE(s.text.size(), kWindowBufferSize);
  EXPECT_EQ(s.text.substr(0, 41), std::string(40, 's') + "\n");
  EXPECT_EQ(s.text.find_first_not_of("s\n"), std::string::npos) << s.text;
}

TEST_F(TextExpand, AMissingMessageRaisesItsError) {
  LogicBuilder b;
  b.message("fine");
  b.message_absent();
  g.logic.current = logic_attach(g, 9, b.ret().resource(g.settings.key));
  g.core.recovery_ready = true;
  testing::internal::CaptureStdout();  // the error's beeps
  EXPECT_THROW(text_expand(g, "%m2", 40), GameErrorUnwind);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(g.state.vars[kVarErrorCode], 14);
}

}  // namespace
