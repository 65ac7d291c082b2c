// The status line: its texts, row, columns and colours, the on and off commands, the
// untouched screen while it is off, the saved cursor and attribute, and the redraw of
// cmd.graphics.
#include "menu/menu_fixture.h"

#include <cstring>

namespace {

// Tests drive the status line through script commands or status_line_draw, then compare pixels in
// a copy of the screen. Text row r covers pixel rows 8r to 8r + 7, so row 21, where the line
// stands unless configured otherwise, is pixel rows 168 to 175. Score and sound are read from the
// game state when the line is drawn, so tests that need particular values set them before the
// command that draws.
class StatusLine : public MenuTest {};

TEST_F(StatusLine, ShowsScoreAndSoundBlackOnWhiteAcrossItsRow) {
  struct Case {
    uint8_t score, max;
    bool sound;
    const char *left, *right;
  };
  const ColourScreen before = screen();
  for (const Case& c : {Case{5, 210, true, "Score:5 of 210", "Sound:on"},
                        Case{0, 0, false, "Score:0 of 0", "Sound:off"},
                        Case{255, 255, true, "Score:255 of 255", "Sound:on"}}) {
    SCOPED_TRACE(c.left);
    g.state.vars[kVarScore] = c.score;
    g.state.vars[kVarMaxScore] = c.max;
    g.state.flags[kFlagSound] = c.sound;
    // The line stays on between cases, so a repeated on command has to redraw it. The second
    // case's score is two characters shorter than the first's, which checks that the padding wipes
    // old digits.
    run(LogicBuilder().cmd("cmd.status.line.on"));
    const ColourScreen s = screen();
    // One blank, 29 cells for the score and 10 for the sound make 40 columns, so the sound starts
    // at column 30. "Score:5 of 210" has 14 characters and gets 15 blanks after it.
    const std::string row = " " + std::string(c.left) + std::string(29 - std::strlen(c.left), ' ') + c.right +
                            std::string(10 - std::strlen(c.right), ' ');
    ASSERT_EQ(row.size(), 40u);
    EXPECT_TRUE(text_shown(s, 21, 0, row, 0, 15));
    EXPECT_TRUE(s.rows_equal(before, 0, 168));
    EXPECT_TRUE(s.rows_equal(before, 176, kScreenHeight));
  }
}

TEST_F(StatusLine, OffLeavesABlackRowAndDrawingWhileOffTouchesNothing) {
  const ColourScreen before = screen();
  status_line_draw(g);
  EXPECT_EQ(screen().c, before.c);
  run(LogicBuilder().cmd("cmd.status.line.on").cmd("cmd.status.line.off"));
  const ColourScreen s = screen();
  EXPECT_TRUE(s.rect_is(0, 168, kScreenWidth, 176, 0));
  EXPECT_TRUE(s.rows_equal(before, 0, 168));
  EXPECT_TRUE(s.rows_equal(before, 176, kScreenHeight));
  EXPECT_EQ(g.menu.status_on, 0);
  // With status_on at 0 this must paint nothing, or the text would reappear on the blanked row.
  status_line_draw(g);
  EXPECT_TRUE(screen().rect_is(0, 168, kScreenWidth, 176, 0));
}

TEST_F(StatusLine, KeepsTheCursorAndAttributeAndFollowsTheConfiguredRow) {
  // The third operand puts the status line on row 0, and the first starts the picture at row 1,
  // below it. The attribute differs from the line's black on white, so one left behind by the
  // drawing would show.
  run(LogicBuilder().cmd("cmd.config.screen", {1, 22, 0}).cmd("cmd.set.text.attrib", {4, 0}));
  cursor_set(g, 12, 7);
  const TextAttrib a = g.text.attrib;
  g.state.vars[kVarScore] = 3;
  g.state.vars[kVarMaxScore] = 9;
  run(LogicBuilder().cmd("cmd.status.line.on"));
  EXPECT_TRUE(text_shown(screen(), 0, 1, "Score:3 of 9", 0, 15));
  EXPECT_EQ(cursor_get(g).row, 12);
  EXPECT_EQ(cursor_get(g).col, 7);
  EXPECT_EQ(g.text.attrib.attr, a.attr);
  EXPECT_EQ(g.text.attrib.fg, a.fg);
  EXPECT_EQ(g.text.attrib.fill, a.fill);
  // Zero depths mean that every cursor and attribute saved while drawing was also taken off its
  // stack.
  EXPECT_EQ(g.text.cursor_depth, 0);
  EXPECT_EQ(g.text.attrib_depth, 0);
}

TEST_F(StatusLine, GraphicsRedrawsItAfterTheTextScreen) {
  g.state.vars[kVarScore] = 5;
  g.state.vars[kVarMaxScore] = 210;
  flag_set(g.state, kFlagSound);
  run(LogicBuilder().cmd("cmd.status.line.on").cmd("cmd.text.screen"));
  // The text screen wipes the row, so the text found after cmd.graphics can only come from its
  // redraw.
  EXPECT_TRUE(screen().rect_is(0, 168, kScreenWidth, 176, 0));
  run(LogicBuilder().cmd("cmd.graphics"));
  EXPECT_TRUE(text_shown(screen(), 21, 1, "Score:5 of 210", 0, 15));
  EXPECT_TRUE(text_shown(screen(), 21, 30, "Sound:on", 0, 15));
}

TEST_F(StatusLine, InTextModeTheRowIsLightGrey) {
  run(LogicBuilder().cmd("cmd.text.screen").cmd("cmd.status.line.on"));
  EXPECT_TRUE(text_shown(screen(), 21, 0, " Score:0 of 0 ", 0, 7));
}

}  // namespace
