// The modal line editor behind get.string and get.num, with the answers a script types.
#include <gtest/gtest.h>

#include "line_fixture.h"

namespace {

using LineEdit = LineTest;

// Runs the two asking commands as bytecode and checks the stored answer, the rows on the screen
// and the input line they leave behind. The answer must be scripted before the command runs,
// because the editor takes its keys while the command is still executing.
TEST_F(LineEdit, GetStringKeepsAtMostMaxCharactersAndNeverMoreThan39) {
  const struct {
    int max;
    const char* typed;
    const char* kept;
  } cases[] = {
      {5, "abcdefg", "abcde"},
      {0, "abc", ""},
      {39, "0123456789012345678901234567890123456789xyz", "012345678901234567890123456789012345678"},
      {60, "0123456789012345678901234567890123456789xyz", "012345678901234567890123456789012345678"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max);
    script(std::string("type ") + c.typed + "\nkey ENTER\n");
    // The operands are string number, prompt message, row, column and maximum length.
    commands({{"cmd.get.string", {3, 1, 10, 0, c.max}}}, {"Name?"});
    EXPECT_EQ(string(3), c.kept);
    // With 39 characters kept, the prompt and answer make 44, so the last four land on row 11 of
    // the 40-column screen.
    EXPECT_EQ(row_text(10) + row_text(11), std::string("Name?") + c.kept);  // wraps at the edge
    EXPECT_TRUE(platform.script_used_up());
    // Without this, the rest of a longer answer would still be there when the next case reads the
    // rows.
    text_lines_clear(g, 10, 11, 0);
  }
}

TEST_F(LineEdit, EscLeavesTheStringEmptyAndEditingKeysWork) {
  const struct {
    const char* script;
    const char* kept;
    const char* shown;
  } cases[] = {
      {"type old\nkey ESC\n", "", "old"},
      {"type abc\nkey BACKSPACE\ntype d\nkey ENTER\n", "abd", "abd"},
      {"type abc\nkey CTRL+x\ntype xy\nkey ENTER\n", "xy", "xy"},
      {"type abc\nkey CTRL+c\nkey ENTER\n", "", ""},
      {"key F1\nkey ALT+q\nkey UP\ntype ok\nkey ENTER\n", "ok", "ok"},  // no character: dropped
      // CTRL+J is a line feed: it does nothing, as on the input line, instead of moving the
      // answer onto the next row where backspace cannot follow it.
      {"type ab\nkey CTRL+j\ntype c\nkey ENTER\n", "abc", "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // Starting from a filled string shows that ESC stores an empty one instead of leaving the old
    // text. What was typed stays on the screen, which is why `shown` can differ from `kept`.
    commands({{"cmd.set.string", {2, 1}}}, {"before"});
    script(c.script);
    commands({{"cmd.get.string", {2, 1, 4, 0, 20}}}, {">"});
    EXPECT_EQ(string(2), c.kept);
    EXPECT_EQ(row_text(4), std::string(">") + c.shown);
    EXPECT_EQ(row_text(5), "");
    text_line_clear(g, 4, 0);
  }
}

TEST_F(LineEdit, GetStringLeavesTheInputLineAndItsCursorCharacterWhereTheyWere) {
  accept(">", '_');
  keys("type ab\n");
  const TextCursor at = cursor_get(g);
  script("type fred\nkey ENTER\n");
  commands({{"cmd.get.string", {1, 1, 2, 3, 10}}}, {"Who? "});
  EXPECT_EQ(row_text(2), "   Who? fred");
  EXPECT_EQ(row_text(23), ">ab_");
  EXPECT_EQ(cursor_get(g).row, at.row);
  EXPECT_EQ(cursor_get(g).col, at.col);
  EXPECT_EQ(g.input.line.cursor_shown, 1);
  // One more key proves that typing resumes at the old insertion point, with the line's text
  // intact.
  keys("type c\n");
  EXPECT_EQ(row_text(23), ">abc_");
}

TEST_F(LineEdit, GetStringPastTheStringsAsksButStoresNothingAndARowPast24StaysPut) {
  // Fills strings 0 to 11, so a write that strayed into one of them would show. 12 is the first
  // number past them and 255 the largest an operand byte holds.
  for (int s = 0; s < 12; ++s) commands({{"cmd.set.string", {s, 1}}}, {"keep"});
  cursor_set(g, 7, 5);
  script("type answer\nkey ENTER\ntype more\nkey ENTER\n");
  commands({{"cmd.get.string", {12, 1, 25, 0, 30}}, {"cmd.get.string", {255, 1, 25, 0, 30}}},
           {"?"});
  EXPECT_TRUE(platform.script_used_up());
  for (int s = 0; s < 12; ++s) EXPECT_EQ(string(s), "keep") << s;
  // Both prompts start at column 5, so "?more" overwrites the start of "?answer" and its last two
  // letters, "er", remain.
  EXPECT_EQ(row_text(7), "     ?moreer");  // each prompt where the text cursor was
}

TEST_F(LineEdit, PromptsWithoutAMessageAreEmptyAndStillTakeTheAnswer) {
  script("type ab\nkey ENTER\ntype 9\nkey ENTER\n");
  commands({{"cmd.get.string", {3, 9, 4, 2, 10}}, {"cmd.get.num", {9, 50}}});  // no message 9
  EXPECT_EQ(string(3), "ab");
  EXPECT_EQ(row_text(4), "  ab");
  EXPECT_EQ(var(50), 9);
  EXPECT_EQ(row_text(23), "9");
}

TEST_F(LineEdit, GetNumStoresTheLowByteOfTheTypedNumber) {
  const struct {
    const char* script;
    int value;
  } cases[] = {
      {"type 300\nkey ENTER\n", 44},   {"type 255\nkey ENTER\n", 255},
      {"key ENTER\n", 0},              {"type 12\nkey ESC\n", 0},
      {"type 1234\nkey ENTER\n", 123},  // a fourth digit cannot be typed
      {"type  7\nkey ENTER\n", 7},      {"type 4x2\nkey ENTER\n", 4},
      {"type x\nkey ENTER\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // A value no case expects, so the rows that give 0 prove the variable was written.
    var(50) = 99;
    script(c.script);
    commands({{"cmd.get.num", {1, 50}}}, {"How many? "});
    // 300 is 0x12C, whose low byte is 0x2C, or 44. Leading blanks are skipped, reading stops at
    // the first non-digit, and ESC counts as 0.
    EXPECT_EQ(var(50), c.value);
  }
}

TEST_F(LineEdit, GetNumAsksOnTheInputRowAndPutsTheInputLineBack) {
  script("type 300\nkey ENTER\n");
  commands({{"cmd.get.num", {1, 50}}}, {"How many? "});
  EXPECT_EQ(row_text(23), "How many? 300");  // no input line to put back

  // With the input line on, the question borrows its row, and the half-typed "go" must be back
  // afterwards.
  accept(">", '_');
  keys("type go\n");
  script("type 12\nkey ENTER\n");
  commands({{"cmd.get.num", {1, 51}}}, {"Count:"});
  EXPECT_EQ(var(51), 12);
  EXPECT_EQ(row_text(23), ">go_");
}

}  // namespace
