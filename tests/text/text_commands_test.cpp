// The text commands run through the executor: print and display with their .v forms,
// the window requests of print.at, the dialogue flag, the text screen and its colours,
// the screen layout, and the clears.
#include "text/text_fixture.h"

#include "bytecode/logic_builder.h"
#include "text/font.h"

namespace {

class TextCommands : public TextTest {
 public:
  void SetUp() override {
    TextTest::SetUp();
    attrib_set(g, 15, 0);
    for (size_t i = 0; i < g.pic.buf.size(); ++i) g.pic.buf[i] = uint8_t(0x40 | (1 + i % 13));
  }
  // Runs the commands as logic `n` with the messages "A0", "%v3|3" and "0A".
  void run(LogicBuilder b, uint8_t n = 1) {
    for (const char* m : {"A0", "%v3|3", "0A"}) b.message(m);
    logic_attach(g, n, b.ret().resource(g.settings.key));
    logic_call(g, n);
  }
  void script(const std::string& text) {
    std::string error;
    ASSERT_TRUE(pf.set_script_text(text, error)) << error;
  }
};

TEST_F(TextCommands, PrintAndItsVariableFormShowTheSameWindow) {
  g.state.vars[3] = 7;
  g.state.vars[40] = 2;
  script("key ENTER\nkey ENTER\n");
  run(LogicBuilder().cmd("cmd.print", {2}).cmd("cmd.print.v", {40}));
  EXPECT_EQ(pf.windows, (std::vector<std::string>{"007", "007"}));
}

TEST_F(TextCommands, PrintAtPlacesTheWindowAndForgetsTheRequest) {
  g.state.vars[41] = 1;
  flag_set(g.state, kFlagNoWait);
  run(LogicBuilder().cmd("cmd.print.at.v", {41, 4, 6, 0}));
  EXPECT_EQ(cell_bits(4, 6, 0, 15), kGlyphA);
  EXPECT_EQ(cell_bits(4, 7, 0, 15), kGlyph0);
  EXPECT_EQ(g.text.dialogue_flag, 1);
  run(LogicBuilder().cmd("cmd.close.window").cmd("cmd.open.dialogue"), 2);
  EXPECT_EQ(g.text.window_shown, 0);
  EXPECT_EQ(g.text.dialogue_flag, 1);
  run(LogicBuilder().cmd("cmd.close.dialogue"), 3);
  EXPECT_EQ(g.text.dialogue_flag, 0);
  // The next window goes to the usual centred place.
  flag_set(g.state, kFlagNoWait);
  run(LogicBuilder().cmd("cmd.print.v", {41}), 5);
  EXPECT_EQ(cell_bits(10, 19, 0, 15), kGlyphA);
  window_close(g);
  // Width 0 wraps at 30.
  std::string long_text(45, 'w');
  LogicBuilder b;
  b.message(long_text);
  b.cmd("cmd.print.at", {1, 2, 3, 0});
  flag_set(g.state, kFlagNoWait);
  logic_attach(g, 4, b.ret().resource(g.settings.key));
  logic_call(g, 4);
  EXPECT_EQ(pf.windows.back(), std::string(30, 'w') + "\n" + std::string(15, 'w'));
}

TEST_F(TextCommands, DisplayDrawsAtTheCellWithTheAttributeAndKeepsTheCursor) {
  cursor_set(g, 22, 5);
  g.state.vars[50] = 12;
  g.state.vars[51] = 38;
  g.state.vars[52] = 3;
  run(LogicBuilder().cmd("cmd.display", {3, 4, 1}).cmd("cmd.display.v", {50, 51, 52}));
  EXPECT_EQ(cell_bits(3, 4, 15, 0), kGlyphA);
  EXPECT_EQ(cell_bits(3, 5, 15, 0), kGlyph0);
  EXPECT_EQ(cell_bits(12, 38, 15, 0), kGlyph0);  // "0A" from (12, 38): no wrap before col 40
  EXPECT_EQ(cell_bits(12, 39, 15, 0), kGlyphA);
  EXPECT_EQ(cursor_get(g).row, 22);
  EXPECT_EQ(cursor_get(g).col, 5);
  EXPECT_TRUE(pf.windows.empty());
}

TEST_F(TextCommands, ClearsFollowTheModesFill) {
  const struct {
    uint8_t mode;
    uint8_t colour;
    uint16_t shown;
  } cases[] = {{0, 0, palette[0]}, {0, 15, palette[15]}, {0, 4, palette[15]}, {1, 15, palette[0]}};
  for (const auto& c : cases) {
    pf.fill(kUntouched);
    g.core.text_mode = c.mode;
    run(LogicBuilder().cmd("cmd.clear.lines", {22, 24, c.colour}).cmd(
        "cmd.clear.text.rect", {1, 2, 3, 4, c.colour}));
    EXPECT_TRUE(cell_is(22, 0, c.shown)) << int(c.mode) << "/" << int(c.colour);
    EXPECT_TRUE(cell_is(24, 39, c.shown));
    EXPECT_TRUE(cell_is(3, 4, c.shown));
    EXPECT_EQ(written(), (3 * 40 + 3 * 3) * 64);
    logics_free(g);
  }
}

TEST_F(TextCommands, TextScreenAfterABlackOnWhiteAttributeIsLightGrey) {
  run(LogicBuilder().cmd("cmd.set.text.attrib", {15, 4}).cmd("cmd.text.screen").cmd(
      "cmd.display", {0, 0, 1}));
  EXPECT_EQ(g.core.text_mode, 1);
  EXPECT_TRUE(cell_is(24, 39, palette[7]));
  EXPECT_TRUE(cell_is(10, 10, palette[7]));
  EXPECT_EQ(cell_bits(0, 0, 15, 7), kGlyphA);  // white on light grey
}

TEST_F(TextCommands, YellowOnBlueInTextModeIsYellowOnBlackInGraphics) {
  g.core.text_mode = 1;
  run(LogicBuilder().cmd("cmd.set.text.attrib", {14, 1}).cmd("cmd.display", {2, 2, 1}));
  EXPECT_EQ(cell_bits(2, 2, 14, 1), kGlyphA);
  run(LogicBuilder().cmd("cmd.graphics").cmd("cmd.display", {2, 2, 3}), 2);
  EXPECT_EQ(g.core.text_mode, 0);
  EXPECT_EQ(g.text.attrib.attr, 14);
  EXPECT_EQ(cell_bits(2, 2, 14, 0), kGlyph0);
  EXPECT_EQ(pf.px(0, 100), palette[g.pic.buf[100 * kPicWidth] & 0x0F]);  // the picture is back
}

// The input line's cursor character goes with the graphics screen: a prompt on the text
// screen must not bring it back there, and the graphics screen shows it again.
TEST_F(TextCommands, TheInputCursorStaysOffTheTextScreen) {
  g.input.line.cursor_char = '_';
  run(LogicBuilder().cmd("cmd.accept.input"));
  ASSERT_EQ(g.input.line.cursor_shown, 1);
  script("type Ann\nkey ENTER\n");
  run(LogicBuilder().cmd("cmd.text.screen").cmd("cmd.get.string", {1, 1, 5, 0, 10}), 2);
  EXPECT_EQ(std::string(g.state.strings[1].data()), "Ann");
  for (int col = 0; col < kTextCols; ++col)
    EXPECT_TRUE(cell_is(g.text.input_row, col, palette[0])) << "input row, column " << col;
  run(LogicBuilder().cmd("cmd.graphics"), 3);
  std::array<uint8_t, 8> underscore{};
  for (size_t r = 0; r < 8; ++r) underscore[r] = font_glyphs[8 * '_' + r];
  EXPECT_EQ(cell_bits(g.text.input_row, 0, 15, 0), underscore);  // back on the input line
}

TEST_F(TextCommands, GraphicsShowsThePictureAsTheBufferHoldsIt) {
  run(LogicBuilder().cmd("cmd.text.screen"));
  g.pic.buf[50 * kPicWidth + 20] = 0x4E;  // changed while the text screen was up
  run(LogicBuilder().cmd("cmd.graphics"), 2);
  for (int y = 0; y < kPicHeight; ++y)
    for (int x = 0; x < kPicWidth; ++x)
      ASSERT_EQ(pf.px(2 * x + 1, y), palette[g.pic.buf[size_t(y * kPicWidth + x)] & 0x0F]) << x << "," << y;
  EXPECT_EQ(pf.px(0, 190), palette[0]);  // below the picture the screen is cleared
}

TEST_F(TextCommands, ConfigScreenMovesThePictureAndTheWindows) {
  run(LogicBuilder().cmd("cmd.config.screen", {1, 22, 0}).cmd("cmd.toggle.monitor"));
  EXPECT_EQ(g.screen.picture_top, 8);
  EXPECT_EQ(g.text.picture_row, 1);
  EXPECT_EQ(g.text.input_row, 22);
  EXPECT_EQ(g.text.status_row, 0);
  pf.fill(kUntouched);
  picture_show(g);
  EXPECT_EQ(pf.px(0, 7), kUntouched);
  EXPECT_EQ(pf.px(0, 8), palette[g.pic.buf[0] & 0x0F]);
  EXPECT_EQ(pf.px(319, 175), palette[g.pic.buf[167 * kPicWidth + 159] & 0x0F]);
  EXPECT_EQ(pf.px(0, 176), kUntouched);
  // A one-line window: top row (19 - 1) / 2 + 1 + 1, and closing copies back rows moved down.
  std::vector<uint16_t> before = pf.visible();
  flag_set(g.state, kFlagNoWait);
  message_box(g, "A0");
  EXPECT_EQ(cell_bits(11, 19, 0, 15), kGlyphA);
  window_close(g);
  EXPECT_EQ(pf.visible(), before);
}

TEST_F(TextCommands, ALargePictureRowKeepsTheCopiesOnTheSurface) {
  run(LogicBuilder().cmd("cmd.config.screen", {200, 22, 0}));
  picture_show(g);
  flag_set(g.state, kFlagNoWait);
  message_box(g, "A0");
  window_close(g);
  EXPECT_TRUE(pf.guards_intact());
}

}  // namespace
