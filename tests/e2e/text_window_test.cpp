// Message windows and the text screen in whole headless runs: the window line on standard
// error, the box, frame and glyphs in screenshots, the picture back after ENTER, the timer
// of variable 21, flag 15, the text screen's colours, a moved picture, and texts that are
// too long or name themselves.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "bytecode/logic_builder.h"
#include "support/png_read.h"
#include "support/run_process.h"
#include "picture/picture.h"
#include "platform/png_writer.h"
#include "screen/screen.h"
#include "support/test_game.h"

namespace {
// Picture 1: light blue sky over green grass, crossed by two red diagonals.
std::vector<uint8_t> busy_picture() {
  return {0xF0, 0x02, 0xF6, 0, 70, 159, 70, 0xF8, 80, 120,  // green horizon and grass
          0xF0, 0x09, 0xF8, 80, 10,                          // sky
          0xF0, 0x04, 0xF6, 0, 0, 159, 167, 0xF6, 159, 0, 0, 167,
          0xFF};
}

struct Shot {
  std::vector<uint8_t> rgb;
  bool ok() const { return rgb.size() == size_t(kScreenWidth) * kScreenHeight * 3; }
  // True when the pixel shows palette colour c.
  bool is(int x, int y, int c) const {
    uint8_t r, g, b;
    rgb565_expand(palette[c], r, g, b);
    const size_t at = (size_t(y) * kScreenWidth + size_t(x)) * 3;
    return rgb[at] == r && rgb[at + 1] == g && rgb[at + 2] == b;
  }
  bool rect_is(int x0, int y0, int x1, int y1, int c) const {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!is(x, y, c)) return false;
    return true;
  }
  // The cell's pixels as bits, 1 where they show colour fg.
  std::array<uint8_t, 8> cell(int row, int col, int fg) const {
    std::array<uint8_t, 8> bits{};
    for (int r = 0; r < 8; ++r)
      for (int i = 0; i < 8; ++i)
        if (is(8 * col + i, 8 * row + r, fg)) bits[size_t(r)] |= uint8_t(0x80 >> i);
    return bits;
  }
};

Shot shot_read(const std::string& path) {
  Shot s{png_read(path).rgb};
  EXPECT_TRUE(s.ok()) << path;
  return s;
}

constexpr std::array<uint8_t, 8> kGlyph0 = {0x7C, 0xCE, 0xDE, 0xF6, 0xE6, 0xE6, 0x7C, 0x00};
constexpr std::array<uint8_t, 8> kGlyphA = {0x7C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00};

struct GameRun {
  TempDir dir;
  ProcessResult result;
  nlohmann::json state;
  Shot shot(const std::string& name) { return shot_read(dir.file(name)); }
};

// Logic 0 runs one phase a cycle, counted in variable 60 from 1; `phases` adds the blocks.
void run_game(GameRun& run, const std::vector<std::vector<std::pair<std::string, std::vector<int>>>>& phases,
              const std::vector<std::string>& messages, const std::string& script, int cycles) {
  LogicBuilder b;
  phases_add(b, phases);
  for (const std::string& m : messages) b.message(m);
  GameSpec spec = minimal_game({});
  spec_put(spec, ResType::logic, 0, b.ret().resource(spec.key));
  spec_put(spec, ResType::picture, 1, busy_picture());
  std::string game = make_game(run.dir, spec);
  run.dir.write("script", script_shots_in(script, run.dir));  // screenshots go into the run's directory
  std::string state = run.dir.file("s.json");
  run.result = run_process({TARNWICK_BIN, "--headless", "--cycles", std::to_string(cycles), "--script",
                            run.dir.file("script"), "--state", state, game},
                           "");
  std::ifstream in(state);
  run.state = nlohmann::json::parse(in, nullptr, false);
}

const std::vector<std::pair<std::string, std::vector<int>>> kShowPicture = {
    {"cmd.assignn", {61, 1}}, {"cmd.load.pic", {61}}, {"cmd.draw.pic", {61}}, {"cmd.show.pic", {}}};

TEST(TextWindowRun, PrintShowsTheScoreWindowAndEnterPutsThePictureBack) {
  GameRun run;
  run_game(run,
           {kShowPicture,
            {{"cmd.assignn", {3, 7}}, {"cmd.print", {1}}},
            {{"cmd.assignn", {21, 4}}, {"cmd.print", {3}}, {"cmd.assignv", {62, 11}}},
            {{"cmd.set", {15}}, {"cmd.print", {3}}, {"cmd.assignn", {63, 1}}},
            {{"cmd.close.window", {}}}},
           {"Score %v3|3, %m2.", "my string", "Timed"},
           "wait 1\nshot before.png\nwait 5\nshot open.png\nkey ENTER\nshot after.png\n"
           "wait 1\nwait 1\nshot stays.png\nwait 1\nshot closed.png\n",
           7);
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_NE(run.result.err.find("window: Score 007, my string.\n"), std::string::npos) << run.result.err;

  // 21 characters on one line: text row 10, columns 9 to 29; the box reaches 10 pixels
  // left and right of the text and 5 rows above and below it.
  Shot open = run.shot("open.png"), before = run.shot("before.png");
  ASSERT_TRUE(open.ok() && before.ok());
  EXPECT_TRUE(open.rect_is(62, 75, 250, 76, 15));   // white outer rows
  EXPECT_TRUE(open.rect_is(62, 92, 250, 93, 15));
  EXPECT_TRUE(open.rect_is(64, 76, 248, 77, 4));    // red frame: top, bottom, left, right
  EXPECT_TRUE(open.rect_is(64, 91, 248, 92, 4));
  EXPECT_TRUE(open.rect_is(64, 77, 66, 91, 4));
  EXPECT_TRUE(open.rect_is(246, 77, 248, 91, 4));
  EXPECT_TRUE(open.rect_is(66, 77, 72, 91, 15));    // the margin left of the text
  EXPECT_FALSE(open.is(61, 80, 15));                // the picture outside the box
  EXPECT_FALSE(open.is(250, 80, 15));
  EXPECT_EQ(open.cell(10, 15, 0), kGlyph0);        // "007" at columns 15 to 17, black on white
  EXPECT_EQ(open.cell(10, 16, 0), kGlyph0);
  EXPECT_EQ(run.shot("after.png").rgb, before.rgb);  // pixel for pixel

  // The timed window closed itself after 2 seconds of virtual time.
  EXPECT_EQ(run.state["vars"][62], 2);
  EXPECT_EQ(run.state["vars"][21], 0);
  // With flag 15 the print returned at once; the window stayed until close.window.
  EXPECT_EQ(run.state["vars"][63], 1);
  EXPECT_EQ(run.state["flags"][15], 0);
  Shot stays = run.shot("stays.png");
  EXPECT_TRUE(stays.rect_is(64 + 8 * 8, 76, 248 - 8 * 8, 77, 4));  // "Timed": columns 17 to 21
  EXPECT_EQ(run.shot("closed.png").rgb, before.rgb);
}

TEST(TextWindowRun, TextScreenDisplayAndAMovedPicture) {
  GameRun run;
  run_game(run,
           {kShowPicture,
            {{"cmd.set.text.attrib", {15, 4}}, {"cmd.text.screen", {}}, {"cmd.display", {0, 0, 1}}},
            {{"cmd.set.text.attrib", {14, 1}}, {"cmd.display", {1, 0, 1}}},
            {{"cmd.config.screen", {1, 22, 0}}, {"cmd.graphics", {}}, {"cmd.display", {24, 0, 1}}}},
           {"A0"}, "wait 1\nshot picture.png\nwait 1\nshot grey.png\nwait 1\nshot blue.png\nwait 1\nshot moved.png\n",
           6);
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  Shot picture = run.shot("picture.png"), grey = run.shot("grey.png");
  Shot blue = run.shot("blue.png"), moved = run.shot("moved.png");
  ASSERT_TRUE(picture.ok() && grey.ok() && blue.ok() && moved.ok());
  // After black on white in graphics mode the text screen is light grey, text white on it.
  EXPECT_TRUE(grey.rect_is(0, 8, 320, 200, 7));
  EXPECT_EQ(grey.cell(0, 0, 15), kGlyphA);
  EXPECT_TRUE(grey.is(7, 0, 7));  // the glyph's empty right column
  // Yellow on blue in text mode.
  EXPECT_EQ(blue.cell(1, 0, 14), kGlyphA);
  EXPECT_EQ(blue.cell(1, 1, 14), kGlyph0);
  EXPECT_TRUE(blue.is(0, 15, 1));  // the glyph's empty bottom row shows the blue background
  // Back in graphics: the picture one text row down, and yellow on black.
  EXPECT_TRUE(moved.rect_is(0, 0, 320, 8, 0));
  for (int y = 0; y < kPicHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const size_t a = (size_t(y) * kScreenWidth + size_t(x)) * 3;
      const size_t b = (size_t(y + 8) * kScreenWidth + size_t(x)) * 3;
      ASSERT_TRUE(std::equal(&picture.rgb[a], &picture.rgb[a + 3], &moved.rgb[b])) << x << "," << y;
    }
  EXPECT_EQ(moved.cell(24, 0, 14), kGlyphA);
  EXPECT_TRUE(moved.is(0, 24 * 8 + 7, 0));
}

TEST(TextWindowRun, TooLongAndSelfNamingTextsAreShownAndTheRunGoesOn) {
  std::string lines;
  for (int i = 0; i < 25; ++i) lines += "row " + std::to_string(i) + "\n";
  GameRun run;
  run_game(run, {{{"cmd.print", {1}}}, {{"cmd.print", {2}}, {"cmd.assignn", {64, 1}}}},
           {"%g1", lines}, "wait 1\nkey ENTER\nwait 1\nkey ENTER\n", 4);
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_NE(run.result.err.find("window: \n"), std::string::npos) << run.result.err;  // nothing left
  EXPECT_NE(run.result.err.find("window: Message too verbose:\\n\\n\"row 0\\nrow 1\\nrow 2\\nro...\""
                                "\\n\\nPress ESC to continue.\n"),
            std::string::npos)
      << run.result.err;
  EXPECT_EQ(run.state["vars"][64], 1);
  EXPECT_EQ(run.state["cycles"], 4);
}

}  // namespace
