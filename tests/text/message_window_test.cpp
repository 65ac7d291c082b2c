// Message windows: where the box, frame and text go, what closing puts back, the waits
// for ENTER and ESC, the timer of variable 21, flag 15, the too-verbose replacement, and
// frames at or past the picture's edges.
#include "text/text_fixture.h"

#include "bytecode/logic_builder.h"
#include "core/errors.h"

namespace {

class MessageWindow : public TextTest {
 public:
  void SetUp() override {
    TextTest::SetUp();
    attrib_set(g, 15, 0);
    for (size_t i = 0; i < g.pic.buf.size(); ++i) g.pic.buf[i] = uint8_t(0x40 | (i * 7 + i / 160) % 15);  // never white
    picture_show(g);
    pf.updates.clear();
  }
  void script(const std::string& text) {
    std::string error;
    ASSERT_TRUE(pf.set_script_text(text, error)) << error;
  }
  // The screen rectangle [x0, x1) x [y0, y1) is all `word`.
  bool rect_is(int x0, int y0, int x1, int y1, uint16_t word) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (pf.px(x, y) != word) return false;
    return true;
  }
};

// The white box, its red frame and the text cells of a window whose text starts at cell
// (top, left) and has `lines` lines of at most `widest` characters.
void expect_window(MessageWindow& t, int top, int left, int lines, int widest) {
  SCOPED_TRACE("window at row " + std::to_string(top) + ", column " + std::to_string(left));
  const int x0 = 8 * left - 10, x1 = 8 * (left + widest) + 10;  // screen columns [x0, x1)
  const int y0 = 8 * top - 5, y1 = 8 * (top + lines) + 5;       // screen rows [y0, y1)
  const uint16_t white = palette[15], red = palette[4];
  EXPECT_TRUE(t.rect_is(x0, y0, x1, y0 + 1, white));          // outer white row
  EXPECT_TRUE(t.rect_is(x0 + 2, y0 + 1, x1 - 2, y0 + 2, red));  // top edge of the frame
  EXPECT_TRUE(t.rect_is(x0 + 2, y1 - 2, x1 - 2, y1 - 1, red));  // bottom edge
  EXPECT_TRUE(t.rect_is(x0 + 2, y0 + 2, x0 + 4, y1 - 2, red));  // left edge
  EXPECT_TRUE(t.rect_is(x1 - 4, y0 + 2, x1 - 2, y1 - 2, red));  // right edge
  EXPECT_TRUE(t.rect_is(x0 + 4, y0 + 2, 8 * left, y1 - 2, white));  // margin left of the text
  EXPECT_NE(t.pf.px(x0 - 1, y0), white);  // the picture goes on outside the box
  EXPECT_NE(t.pf.px(x1, y1 - 1), white);
}

TEST_F(MessageWindow, ScoreWindowIsCentredWithGlyphsInItsCells) {
  g.state.vars[3] = 7;
  std::vector<uint16_t> before = pf.visible();
  flag_set(g.state, kFlagNoWait);
  EXPECT_EQ(message_box(g, "A0 %v3|3"), 1);  // "A0 007": 6 characters
  EXPECT_EQ(pf.windows, std::vector<std::string>{"A0 007"});
  expect_window(*this, 10, 17, 1, 6);
  EXPECT_EQ(cell_bits(10, 17, 0, 15), kGlyphA);  // black on white
  EXPECT_EQ(cell_bits(10, 18, 0, 15), kGlyph0);
  EXPECT_EQ(cell_bits(10, 20, 0, 15), kGlyph0);
  EXPECT_EQ(g.text.dialogue_flag, 1);
  EXPECT_EQ(g.text.attrib.attr, 15);  // the caller's attribute and cursor are back
  EXPECT_EQ(g.text.cursor_depth, 0);
  window_close(g);
  EXPECT_EQ(pf.visible(), before);  // the picture, pixel for pixel
  EXPECT_EQ(g.text.dialogue_flag, 0);
  EXPECT_EQ(g.text.window_shown, 0);
}

TEST_F(MessageWindow, PlacesOfWindows) {
  const struct {
    const char* text;
    uint16_t row, col, width;  // requests; kNoRequest: not given
    uint8_t picture_row;
    int top, left, lines, widest;
  } cases[] = {
      {"twenty characters!!!", kNoRequest, kNoRequest, kNoRequest, 0, 10, 10, 1, 20},
      {"twenty characters!!!", kNoRequest, kNoRequest, kNoRequest, 1, 11, 10, 1, 20},
      {"aaa bbb cc", 3, 6, 7, 0, 3, 6, 2, 6},
      {"one\ntwo\nthree", kNoRequest, kNoRequest, kNoRequest, 0, 9, 17, 3, 5},  // (19-3)/2+1
      {"", kNoRequest, kNoRequest, kNoRequest, 0, 10, 20, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    picture_show(g);
    g.text.picture_row = c.picture_row;
    g.screen.picture_top = uint16_t(8 * c.picture_row);
    window_show(g, c.text, {.row = c.row, .col = c.col, .width = c.width});
    expect_window(*this, c.top, c.left, c.lines, c.widest);
    window_close(g);
  }
}

TEST_F(MessageWindow, AnAbsentMessageShowsAnEmptyFrame) {
  window_show(g, nullptr);
  EXPECT_EQ(g.text.frame.width, 10);
  EXPECT_EQ(g.text.frame.height, 10);
  EXPECT_EQ(g.text.frame.x, 75);  // 4 * 20 - 5
  EXPECT_EQ(pf.windows, std::vector<std::string>{""});
}

TEST_F(MessageWindow, EnterAndEscAnswer) {
  std::vector<uint16_t> before = pf.visible();
  script("key x\nkey ENTER\n");
  EXPECT_EQ(message_box(g, "Go on?"), 1);
  EXPECT_EQ(pf.visible(), before);
  script("key ESC\n");
  EXPECT_EQ(message_box(g, "Go on?"), 0);
  EXPECT_EQ(pf.visible(), before);
}

TEST_F(MessageWindow, TheTimerOfVariable21ClosesTheWindow) {
  std::vector<uint16_t> before = pf.visible();
  g.state.vars[kVarWindowTimer] = 4;
  const uint32_t start = pf.ticks();
  EXPECT_EQ(message_box(g, "Wait"), 1);
  EXPECT_GE(pf.ticks() - start, 2000u);
  EXPECT_LT(pf.ticks() - start, 2060u);
  EXPECT_EQ(g.state.vars[kVarWindowTimer], 0);
  EXPECT_EQ(pf.visible(), before);
  // ESC ends a timed wait early, and the answer is still 1.
  g.state.vars[kVarWindowTimer] = 20;
  script("key ESC\n");
  const uint32_t again = pf.ticks();
  EXPECT_EQ(message_box(g, "Wait"), 1);
  EXPECT_LT(pf.ticks() - again, 10'000u);
  EXPECT_EQ(g.state.vars[kVarWindowTimer], 0);
}

TEST_F(MessageWindow, Flag15ReturnsAtOnceAndTheWindowStays) {
  flag_set(g.state, kFlagNoWait);
  std::vector<uint16_t> before = pf.visible();
  EXPECT_EQ(message_box(g, "Stays"), 1);
  EXPECT_EQ(g.state.flags[kFlagNoWait], 0);
  EXPECT_EQ(g.text.window_shown, 1);
  EXPECT_NE(pf.visible(), before);
  // The next window takes the first one away before it is drawn.
  flag_set(g.state, kFlagNoWait);
  message_box(g, "Second", {.row = 2});
  std::vector<uint16_t> now = pf.visible();
  for (int y = 8 * 10 - 5; y < 8 * 11 + 5; ++y)  // the first window's rows hold the picture again
    for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(now[size_t(y * kScreenWidth + x)], before[size_t(y * kScreenWidth + x)]);
  expect_window(*this, 2, 17, 1, 6);
  EXPECT_EQ(cmd_close_window(g, 5, ArgMask{}), 5);
  EXPECT_EQ(pf.visible(), before);  // both windows are gone
  EXPECT_EQ(g.text.window_shown, 0);
}

// A window the player must answer waits for its key whatever flag 15 and variable 21 ask,
// and leaves both for the game's next window, which still returns at once or times out.
TEST_F(MessageWindow, AWindowThatMustBeAnsweredLeavesFlag15AndVariable21Alone) {
  for (int setting : {15, 21}) {
    SCOPED_TRACE(setting);
    if (setting == 15) flag_set(g.state, kFlagNoWait);
    else g.state.vars[kVarWindowTimer] = 2;
    const std::vector<uint16_t> before = pf.visible();
    script("key ESC\n");
    EXPECT_EQ(message_box(g, "Quit?", {.must_answer = true}), 0);
    EXPECT_TRUE(pf.script_used_up()) << "the window did not wait for its key";
    EXPECT_EQ(g.text.window_shown, 0);
    EXPECT_EQ(pf.visible(), before);
    EXPECT_EQ(g.state.flags[kFlagNoWait], setting == 15 ? 1 : 0);
    EXPECT_EQ(g.state.vars[kVarWindowTimer], setting == 21 ? 2 : 0);
    const uint32_t start = pf.ticks();
    EXPECT_EQ(message_box(g, "The game's own"), 1);  // no key: flag 15 or the timer ends it
    EXPECT_EQ(g.text.window_shown, setting == 15 ? 1 : 0);
    EXPECT_GE(pf.ticks() - start, setting == 21 ? 950u : 0u);  // two half-seconds of 50 ms ticks, the first begun
    window_close(g);
    EXPECT_EQ(g.state.flags[kFlagNoWait], 0);
    EXPECT_EQ(g.state.vars[kVarWindowTimer], 0);
  }
}

TEST_F(MessageWindow, TooManyLinesShowTheVerboseWindow) {
  std::string text;
  for (int i = 0; i < 25; ++i) text += "line " + std::to_string(i) + "\n";
  script("key ESC\n");
  EXPECT_EQ(message_box(g, text), 0);
  ASSERT_EQ(pf.windows.size(), 1u);
  EXPECT_EQ(pf.windows[0],
            "Message too verbose:\n\n\"line 0\nline 1\nline 2...\"\n\nPress ESC to continue.");
}

// Frames that reach past the picture (and texts placed off the grid) are cut to it; the
// surface's guards stay untouched and closing puts back what was drawn.
TEST_F(MessageWindow, FramesAtThePicturesEdgesStayInside) {
  const struct {
    uint16_t row, col, width;
    const char* text;
  } cases[] = {
      {0, 0, 40, "corner"},
      {20, 36, 30, "far right and low"},
      {kNoRequest, kNoRequest, 255, "a very wide window that asks for more columns than exist"},
      {200, 200, 3, "off the grid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    window_show(g, c.text, {.row = c.row, .col = c.col, .width = c.width});
    EXPECT_TRUE(pf.guards_intact());
    const WindowFrame f = g.text.frame;
    EXPECT_LE(f.x + f.width, kPicWidth);
    EXPECT_LT(f.y, kPicHeight);
    EXPECT_LE(f.height, f.y + 1);
    window_close(g);
  }
  EXPECT_TRUE(pf.guards_intact());
}

// Deviation: closing a window on the text screen never lets the picture show through.
TEST_F(MessageWindow, TheTextScreenGetsBackWhatAWindowCovered) {
  cmd_text_screen(g, 0, ArgMask{});
  cursor_set(g, 10, 0);
  for (int i = 0; i < 3 * kTextCols; ++i) char_put(g, 'A');  // rows 10-12 full of text
  const std::vector<uint16_t> page = pf.visible();
  script("key ENTER\n");
  EXPECT_EQ(message_box(g, "Over the text"), 1);
  EXPECT_EQ(pf.visible(), page);
  // Windows that follow one another on the text screen, as the save list's do.
  flag_set(g.state, kFlagNoWait);
  message_box(g, "First");
  flag_set(g.state, kFlagNoWait);
  message_box(g, "Second, higher up", {.row = 3});
  window_close(g);
  EXPECT_EQ(pf.visible(), page);
  // A window left up on the graphics screen went with it when the text screen came.
  cmd_graphics(g, 0, ArgMask{});
  flag_set(g.state, kFlagNoWait);
  message_box(g, "Stays");
  cmd_text_screen(g, 0, ArgMask{});
  const std::vector<uint16_t> blank = pf.visible();
  window_close(g);
  EXPECT_EQ(pf.visible(), blank);
  EXPECT_EQ(g.text.window_shown, 0);
}

TEST_F(MessageWindow, AMissingMessageLeavesScreenAndStacksAlone) {
  LogicBuilder b;
  b.message_absent();
  b.cmd("cmd.print.at", {1, 2, 3, 0});
  g.logic.current = logic_attach(g, 3, b.ret().resource(g.settings.key));
  g.core.recovery_ready = true;
  std::vector<uint16_t> before = pf.visible();
  testing::internal::CaptureStdout();  // the error's beeps
  EXPECT_THROW(cmd_print_at(g, 3, ArgMask{}), GameErrorUnwind);  // its arguments follow the code byte
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(pf.visible(), before);
  EXPECT_EQ(g.text.attrib_depth, 0);
  EXPECT_EQ(g.text.cursor_depth, 0);
}

}  // namespace
