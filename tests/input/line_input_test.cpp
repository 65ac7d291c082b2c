// The input line: typing under the prompt, the limit, backspace, ENTER to the parser, the
// cursor character, echo.line, cancel.line, prevent.input and the keys it drops.
#include <gtest/gtest.h>

#include "line_fixture.h"

namespace {

using InputLine = LineTest;

TEST_F(InputLine, TypedLineShowsUnderThePromptAndEnterHandsItToTheParser) {
  accept(">", '_');
  EXPECT_EQ(row_text(23), ">_");
  keys("type look at the tree\n");
  EXPECT_EQ(row_text(23), ">look at the tree_");
  EXPECT_EQ(line(), "look at the tree");
  EXPECT_FALSE(flag(kFlagEntered));

  keys("key ENTER\n");
  EXPECT_EQ(row_text(23), ">_");
  EXPECT_EQ(line(), "");
  EXPECT_STREQ(g.input.line.input_prev.data(), "look at the tree");
  EXPECT_TRUE(flag(kFlagEntered));
  EXPECT_EQ(g.input.parser.word_count, 2);
  EXPECT_EQ(word_number(g, 0), 11);  // "look at"
  EXPECT_EQ(word_number(g, 1), 12);
  // The words reach `said` as the game's logic tests them.
  run(LogicBuilder().if_({said({11, 12})}).cmd("cmd.set", {200}).end_if().ret());
  EXPECT_TRUE(flag(200));

  flag_reset(g.state, kFlagEntered);
  keys("key ENTER\n");  // an empty line does nothing
  EXPECT_FALSE(flag(kFlagEntered));
  EXPECT_STREQ(g.input.line.input_prev.data(), "look at the tree");
}

TEST_F(InputLine, PromptIsExpandedWithItsSubstitutions) {
  var(30) = 7;
  accept("%v30|3>");
  EXPECT_EQ(row_text(23), "007>");
}

TEST_F(InputLine, LimitComesFromPromptCursorDialogueAndVariable24) {
  const struct {
    const char* prompt;
    char cursor;
    uint16_t dialogue;
    uint8_t max;
    int limit;
  } cases[] = {
      {">", '_', 0, 41, 38}, {">", '_', 1, 41, 35}, {">", 0, 0, 41, 39},
      {"", 0, 0, 41, 40},    {">", '_', 0, 10, 10}, {"", 0, 1, 10, 10},
      {"0123456789012345678901234567890123456789", 0, 0, 41, 0},
      {"0123456789012345678901234567890123456789", '_', 0, 41, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("prompt '") + c.prompt + "' cursor " + std::to_string(c.cursor) +
                 " dialogue " + std::to_string(c.dialogue) + " v24 " + std::to_string(c.max));
    g.input.line = LineState{};
    var(kVarInputMax) = c.max;
    accept(c.prompt, c.cursor);
    g.text.dialogue_flag = c.dialogue;
    EXPECT_EQ(input_limit(g), c.limit);
    keys("type abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz\n");
    EXPECT_EQ(g.input.line.input_len, c.limit);
    EXPECT_EQ(line(), std::string("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz").substr(0, size_t(c.limit)));
  }
}

TEST_F(InputLine, BackspaceBlanksTheLastCellAndOnAnEmptyLineDrawsNothing) {
  accept(">", '_');
  const uint64_t updates = platform.surface_updates();
  const TextCursor at = cursor_get(g);
  keys("key BACKSPACE\n");
  EXPECT_EQ(row_text(23), ">_");
  EXPECT_EQ(cursor_get(g).col, at.col);
  // Hiding and showing the cursor character redraws only its own two cells.
  EXPECT_LE(platform.surface_updates() - updates, 2u);

  keys("type ab\nkey BACKSPACE\n");
  EXPECT_EQ(row_text(23), ">a_");
  EXPECT_EQ(line(), "a");
  keys("key DELETE\nkey BACKSPACE\n");  // Delete gives 8 as well; the second finds nothing
  EXPECT_EQ(row_text(23), ">_");
  EXPECT_EQ(line(), "");
}

TEST_F(InputLine, ControlKeysAreStoredAndShownWithTheirGlyphs) {
  accept("");
  keys("key TAB\nkey ESC\nkey CTRL+a\n");
  EXPECT_EQ(line(), "\t\x1B\x01");
  EXPECT_EQ(row_text(23), "\t\x1B\x01");
}

TEST_F(InputLine, KeysWithoutACharacterAreDroppedUnlessBoundAndBoundKeysAreNotTyped) {
  accept(">");
  keys("key F1\nkey ALT+x\ntype ab\n");
  EXPECT_EQ(line(), "ab");
  EXPECT_EQ(row_text(23), ">ab");
  commands({{"cmd.set.key", {0x00, 0x3B, 5}}, {"cmd.set.key", {'q', 0, 6}}});
  controllers_clear(g);
  keys("key F1\nkey q\n");
  EXPECT_EQ(line(), "ab");
  EXPECT_EQ(g.input.controllers[5], 1);
  EXPECT_EQ(g.input.controllers[6], 1);
  EXPECT_EQ(var(kVarKey), 0);
}

TEST_F(InputLine, EchoLineTypesTheRestOfThePreviousLine) {
  accept(">");
  keys("type look\nkey ENTER\ntype lo\n");
  commands({{"cmd.echo.line", {}}});
  EXPECT_EQ(line(), "look");
  EXPECT_EQ(row_text(23), ">look");
  commands({{"cmd.echo.line", {}}});  // the whole line is there already
  EXPECT_EQ(line(), "look");
  EXPECT_EQ(row_text(23), ">look");

  keys("type x\n");
  commands({{"cmd.prevent.input", {}}, {"cmd.cancel.line", {}}, {"cmd.echo.line", {}}});
  EXPECT_EQ(line(), "");  // cancel.line works on the line while input is off; echo does not
}

TEST_F(InputLine, CancelLineEmptiesTheLineUnderThePrompt) {
  accept(">", '_');
  keys("type get lamp\n");
  commands({{"cmd.cancel.line", {}}});
  EXPECT_EQ(line(), "");
  EXPECT_EQ(row_text(23), ">_");
}

TEST_F(InputLine, PreventInputClearsTheRowAndKeysOnlyReachVariable19) {
  accept(">", '_');
  keys("type ab\n");
  commands({{"cmd.prevent.input", {}}});
  EXPECT_EQ(row_text(23), "");
  EXPECT_EQ(g.input.line.cursor_shown, 0);
  keys("type cd\n");
  EXPECT_EQ(var(kVarKey), 'd');
  EXPECT_EQ(line(), "ab");
  EXPECT_EQ(row_text(23), "");
  input_line_redraw(g);  // does nothing while input is off
  EXPECT_EQ(row_text(23), "");
  commands({{"cmd.accept.input", {}}});
  EXPECT_EQ(row_text(23), ">ab_");
}

// A game may set the cursor character after accept.input, or change it while the line is
// shown: the old character must go from the screen and the new one stand at the insertion
// point, or the next key would blank the prompt's last cell or leave the old one behind.
TEST_F(InputLine, CursorCharacterChangedWhileShownMovesWithTheLine) {
  const struct {
    char before, after;  // 0: no cursor character
    const char* shown;   // the row after the change
    const char* typed;   // the row after typing ab
  } cases[] = {
      {0, '_', ">_", ">ab_"},
      {'_', 0, ">", ">ab"},
      {'_', '*', ">*", ">ab*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("from ") + std::to_string(c.before) + " to " + std::to_string(c.after));
    g.input.line = LineState{};
    text_line_clear(g, 23, 0);
    accept(">", c.before);
    commands({{"cmd.set.cursor.char", {1}}}, {c.after ? std::string(1, c.after) : std::string()});
    EXPECT_EQ(g.input.line.cursor_char, uint8_t(c.after));
    EXPECT_EQ(row_text(23), c.shown);
    keys("type ab\n");
    EXPECT_EQ(row_text(23), c.typed);
    keys("key BACKSPACE\nkey BACKSPACE\n");
    EXPECT_EQ(row_text(23), c.shown);
  }
}

// While the cursor is hidden (input off, the text screen) a new cursor character is only
// remembered; it is drawn when the line is shown again.
TEST_F(InputLine, CursorCharacterSetWhileHiddenIsDrawnOnlyWithTheLine) {
  accept(">", '_');
  commands({{"cmd.prevent.input", {}}, {"cmd.set.cursor.char", {1}}}, {"*"});
  EXPECT_EQ(row_text(23), "");
  EXPECT_EQ(g.input.line.cursor_shown, 0);
  commands({{"cmd.accept.input", {}}});
  EXPECT_EQ(row_text(23), ">*");
}

// With input off the line is not on the screen: cancel.line empties it without drawing a
// cursor character or blanking cells wherever the text cursor stands.
TEST_F(InputLine, CancelLineWhileInputIsOffDrawsNothing) {
  accept(">", '_');
  keys("type get\n");
  commands({{"cmd.prevent.input", {}}});
  const TextCursor at = cursor_get(g);
  commands({{"cmd.cancel.line", {}}});
  EXPECT_EQ(line(), "");
  EXPECT_EQ(row_text(23), "");
  EXPECT_EQ(g.input.line.cursor_shown, 0);
  EXPECT_EQ(cursor_get(g).row, at.row);
  EXPECT_EQ(cursor_get(g).col, at.col);
  commands({{"cmd.accept.input", {}}});
  EXPECT_EQ(row_text(23), ">_");
}

TEST_F(InputLine, RedrawFollowsTheInputRowAndTheCursorCharacterMayBeAbsent) {
  commands({{"cmd.config.screen", {1, 20, 0}}});
  accept("?");
  keys("type go\n");
  EXPECT_EQ(row_text(20), "?go");
  EXPECT_EQ(row_text(23), "");
  EXPECT_EQ(g.input.line.cursor_shown, 1);  // shown, though there is nothing to draw
  commands({{"cmd.set.cursor.char", {200}}});  // no such message: the character stays 0
  EXPECT_EQ(g.input.line.cursor_char, 0);
}

}  // namespace
