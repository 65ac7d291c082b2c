// The text grid: attributes, glyph pixels and inversion, cell fills, the cursor's moves on
// characters, line breaks and backspace, the stacks, the lock rule and the grid's edges.
#include "text/text_fixture.h"

namespace {

TEST_F(TextTest, AttribSetInBothModes) {
  const struct {
    uint8_t mode;
    uint16_t fg, bg, attr, fill;
  } cases[] = {
      {0, 15, 0, 15, 0},     // white on black
      {0, 0, 15, 0x8F, 255}, // black on white through the inverse bit
      {0, 4, 1, 0x8F, 255},  // any background is white in graphics mode
      {1, 2, 1, 0x12, 0},    // green on blue
      {1, 14, 0, 0x0E, 0},
  };
  for (const auto& c : cases) {
    g.core.text_mode = c.mode;
    attrib_set(g, c.fg, c.bg);
    EXPECT_EQ(g.text.attrib.attr, c.attr) << c.fg << "/" << c.bg << " mode " << int(c.mode);
    EXPECT_EQ(g.text.attrib.fill, c.fill) << c.fg << "/" << c.bg << " mode " << int(c.mode);
    EXPECT_EQ(g.text.attrib.fg, c.fg);
  }
}

TEST_F(TextTest, GlyphPixelsColoursAndInverse) {
  cursor_set(g, 3, 7);
  glyph_draw(g, 'A', 0x1E);  // yellow on blue
  EXPECT_EQ(cell_bits(3, 7, 14, 1), kGlyphA);
  EXPECT_EQ(cursor_get(g).col, 7);  // the cursor does not move
  ASSERT_EQ(pf.updates.size(), 1u);
  EXPECT_EQ(pf.updates[0], (UpdateRect{56, 24, 8, 8}));

  glyph_draw(g, '0', 0x8F);  // graphics mode: inverted, so black on white
  std::array<uint8_t, 8> inverted{};
  for (size_t r = 0; r < 8; ++r) inverted[r] = uint8_t(~kGlyph0[r]);
  EXPECT_EQ(cell_bits(3, 7, 15, 0), inverted);

  g.core.text_mode = 1;
  glyph_draw(g, 0x01, 0x9F);  // text mode: bit 7 is not inversion; background 0x9F>>4 & 7 = 1
  EXPECT_EQ(cell_bits(3, 7, 15, 1), kSmiley);
  EXPECT_EQ(written(), 64);  // only the one cell
}

TEST_F(TextTest, TwoCharactersAtTheRowsEndWrapToTheNewlineColumn) {
  g.text.newline_col = 4;
  attrib_set(g, 15, 0);
  cursor_set(g, 5, 38);
  char_put(g, 'A');
  char_put(g, 'A');
  EXPECT_EQ(cell_bits(5, 38, 15, 0), kGlyphA);
  EXPECT_EQ(cell_bits(5, 39, 15, 0), kGlyphA);
  EXPECT_EQ(cursor_get(g).row, 6);
  EXPECT_EQ(cursor_get(g).col, 4);
}

TEST_F(TextTest, LineBreaksStopAtTheLastRow) {
  const struct {
    uint8_t row, col, ch, row_after, col_after;
  } cases[] = {
      {10, 20, '\n', 11, 3}, {10, 20, '\r', 11, 3}, {23, 0, '\n', 24, 3},
      {24, 17, '\n', 24, 3}, {24, 39, 'A', 24, 3},
  };
  g.text.newline_col = 3;
  for (const auto& c : cases) {
    cursor_set(g, c.row, c.col);
    char_put(g, c.ch);
    EXPECT_EQ(cursor_get(g).row, c.row_after) << int(c.row) << "," << int(c.col);
    EXPECT_EQ(cursor_get(g).col, c.col_after) << int(c.row) << "," << int(c.col);
  }
}

TEST_F(TextTest, BackspaceClearsTheCellItBacksOnto) {
  const struct {
    uint8_t mode, fg, bg, row, col, row_after, col_after;
    uint16_t colour;
  } cases[] = {
      {0, 15, 0, 21, 0, 21, 0, palette[0]},    // no backing over a break above the input area
      {0, 15, 0, 22, 0, 21, 39, palette[0]},   // the input area backs over a line break
      {0, 0, 15, 12, 9, 12, 8, palette[15]},   // black on white leaves a white cell
      {1, 2, 1, 12, 9, 12, 8, palette[0]},     // text mode leaves a black cell
  };
  for (const auto& c : cases) {
    pf.fill(kUntouched);
    g.core.text_mode = c.mode;
    attrib_set(g, c.fg, c.bg);
    cursor_set(g, c.row, c.col);
    char_put(g, 8);
    EXPECT_EQ(cursor_get(g).row, c.row_after);
    EXPECT_EQ(cursor_get(g).col, c.col_after);
    EXPECT_TRUE(cell_is(c.row_after, c.col_after, c.colour)) << int(c.row) << "," << int(c.col);
    EXPECT_EQ(written(), 64);
  }
}

TEST_F(TextTest, CellsFillColourAndRectangle) {
  cells_fill(g, 22, 0, 24, 39, 255);  // graphics: 255 >> 4 is white
  EXPECT_TRUE(cell_is(22, 0, palette[15]));
  EXPECT_TRUE(cell_is(24, 39, palette[15]));
  EXPECT_EQ(written(), 3 * 40 * 64);
  EXPECT_EQ(pf.updates.back(), (UpdateRect{0, 176, 320, 24}));

  g.core.text_mode = 1;
  cells_fill(g, 2, 3, 2, 4, 0xF0);  // text mode keeps three background bits: 7
  EXPECT_TRUE(cell_is(2, 3, palette[7]));
  EXPECT_TRUE(cell_is(2, 4, palette[7]));
  EXPECT_EQ(pf.updates.back(), (UpdateRect{24, 16, 16, 8}));

  const size_t updates = pf.updates.size();
  const int before = written();
  cells_fill(g, 5, 5, 4, 6, 0);  // row2 above row1
  cells_fill(g, 5, 6, 6, 5, 0);  // col2 left of col1
  EXPECT_EQ(written(), before);
  EXPECT_EQ(pf.updates.size(), updates);
}

TEST_F(TextTest, CellsOutsideTheGridWriteNothingOutsideTheSurface) {
  cells_fill(g, 20, 30, 255, 255, 0x40);  // cut at the grid's last row and column
  EXPECT_EQ(written(), 5 * 10 * 64);
  cells_fill(g, 25, 0, 30, 39, 0);
  cells_fill(g, 0, 40, 24, 60, 0);
  cursor_set(g, 25, 3);
  char_put(g, 'A');
  cursor_set(g, 7, 45);
  char_put(g, 'A');
  EXPECT_EQ(written(), 5 * 10 * 64);
  EXPECT_TRUE(pf.guards_intact());
}

TEST_F(TextTest, ALockThatFailsDrawsAndUpdatesNothing) {
  pf.must_lock = true;
  cursor_set(g, 1, 1);
  glyph_draw(g, 'A', 0x0F);
  cells_fill(g, 0, 0, 1, 1, 255);
  EXPECT_EQ(pf.locks, 2);
  EXPECT_EQ(pf.unlocks, 2);
  EXPECT_FALSE(pf.updated_while_locked);
  pf.lock_fails = true;
  pf.fill(kUntouched);
  pf.updates.clear();
  glyph_draw(g, 'A', 0x0F);
  cells_fill(g, 0, 0, 1, 1, 255);
  EXPECT_EQ(written(), 0);
  EXPECT_TRUE(pf.updates.empty());
}

TEST_F(TextTest, StacksKeepFiveAndIgnoreTheRest) {
  for (uint8_t i = 1; i <= 6; ++i) {
    cursor_set(g, i, uint8_t(10 + i));
    cursor_push(g);
    attrib_set(g, i, 0);
    attrib_push(g);
  }
  cursor_set(g, 20, 20);
  attrib_set(g, 9, 0);
  cursor_pop(g);  // the sixth push was ignored: the fifth comes back
  attrib_pop(g);
  EXPECT_EQ(cursor_get(g).row, 5);
  EXPECT_EQ(cursor_get(g).col, 15);
  EXPECT_EQ(g.text.attrib.fg, 5);
  for (int i = 0; i < 4; ++i) cursor_pop(g), attrib_pop(g);
  EXPECT_EQ(cursor_get(g).row, 1);
  EXPECT_EQ(g.text.attrib.fg, 1);
  cursor_pop(g);  // empty: nothing changes
  attrib_pop(g);
  EXPECT_EQ(cursor_get(g).row, 1);
  EXPECT_EQ(g.text.attrib.fg, 1);
}

TEST_F(TextTest, ClearsOfRowsAndRectanglesLeaveTheCursor) {
  cursor_set(g, 4, 4);
  text_line_clear(g, 3, 255);
  text_lines_clear(g, 10, 11, 255);
  text_rect_clear(g, 15, 2, 15, 3, 255);
  EXPECT_EQ(written(), (40 + 80 + 2) * 64);
  EXPECT_TRUE(cell_is(3, 39, palette[15]));
  EXPECT_TRUE(cell_is(11, 0, palette[15]));
  EXPECT_TRUE(cell_is(15, 3, palette[15]));
  EXPECT_EQ(cursor_get(g).row, 4);
  EXPECT_EQ(cursor_get(g).col, 4);
}

TEST(TextFormat, Conversions) {
  const struct {
    const char* format;
    std::string expected;
    std::string got;
  } cases[] = {
      {"Score:%d of %u", "Score:7 of 200", text_format("Score:%d of %u", {uint16_t(7), uint16_t(200)})},
      {"%d", "-2", text_format("%d", {uint16_t(0xFFFE)})},
      {"%u %x %c", "65535 2bad A", text_format("%u %x %c", {uint16_t(65535), uint16_t(0x2BAD), uint16_t('A')})},
      {"[%s]", "[Sound:on]", text_format("[%s]", {"Sound:on"})},
      {"100% %", "100% %", text_format("100% %")},  // an unknown conversion: '%' and go on
      {"%v3", "%v3", text_format("%v3", {uint16_t(9)})},  // consumes no value
      {"50%", "50%", text_format("50%")},
      {"%d %d", "1 0", text_format("%d %d", {uint16_t(1)})},  // a missing value reads as 0
      // The character after a '%' that is no conversion is an ordinary one, a '%' too.
      {"%%d%u", "%%d9", text_format("%%d%u", {uint16_t(9)})},
      {"%%%", "%%%", text_format("%%%")},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.format;
}

TEST_F(TextTest, PrintfDrawsThroughCharPut) {
  attrib_set(g, 15, 0);
  cursor_set(g, 2, 0);
  text_printf(g, "%c%c\n%u", {uint16_t('A'), uint16_t(1), uint16_t(0)});
  EXPECT_EQ(cell_bits(2, 0, 15, 0), kGlyphA);
  EXPECT_EQ(cell_bits(2, 1, 15, 0), kSmiley);
  EXPECT_EQ(cell_bits(3, 0, 15, 0), kGlyph0);
}

}  // namespace
