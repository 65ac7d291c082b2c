// Typed input in whole headless runs: the input line in screenshots and through the parser
// to `said`, %w in a message window, bound keys firing controllers, the modal answers of
// get.num and get.string, and the end of a run whose script is used up.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "bytecode/logic_builder.h"
#include "platform/png_writer.h"
#include "screen/screen.h"
#include "support/png_read.h"
#include "support/run_process.h"
#include "support/test_game.h"
#include "text/font.h"

namespace {

struct GameRun {
  TempDir dir;
  ProcessResult result;
  nlohmann::json state;
};

// Runs the game without --cycles: the run ends when the script is used up. `shot NAME`
// lines write into the run's directory; so do --screenshot (end.png) and --state.
void run_game(GameRun& run, GameSpec spec, const std::string& script) {
  std::string game = make_game(run.dir, spec);
  run.result = run_process({TARNWICK_BIN, "--headless", "--script", script_write(run.dir, script), "--state",
                            run.dir.file("s.json"), "--screenshot", run.dir.file("end.png"), game});
  std::ifstream in(run.dir.file("s.json"));
  run.state = nlohmann::json::parse(in, nullptr, false);
}

// Logic 0 whose first cycle runs `setup` and whose every cycle runs `each`.
GameSpec game_with(const std::function<void(LogicBuilder&)>& setup,
                   const std::function<void(LogicBuilder&)>& each, const std::vector<std::string>& messages,
                   WordList words = {}) {
  GameSpec spec = minimal_game({});
  if (!words.empty()) spec.words = std::move(words);
  LogicBuilder b;
  for (const std::string& m : messages) b.message(m);
  b.if_({not_(test("isset", {200}))}).cmd("cmd.set", {200});
  setup(b);
  b.end_if();
  each(b);
  spec_put(spec, ResType::logic, 0, b.ret().resource(spec.key));
  return spec;
}

// The characters a text row of a screenshot shows in colour fg on colour bg, blanks as
// spaces and without the blanks at the end; a cell in other colours reads as '#'.
std::string row_text(const PngImage& img, int row, int fg, int bg) {
  auto rgb = [](int c) {
    std::array<uint8_t, 3> v{};
    rgb565_expand(palette[c], v[0], v[1], v[2]);
    return v;
  };
  const auto fg_rgb = rgb(fg), bg_rgb = rgb(bg);
  std::string out;
  for (int col = 0; col < 40 && img.width == kScreenWidth; ++col) {
    std::array<uint8_t, 8> bits{};
    char ch = 0;
    for (int r = 0; r < 8 && ch == 0; ++r)
      for (int i = 0; i < 8; ++i) {
        const auto px = img.at(8 * col + i, 8 * row + r);
        if (px == fg_rgb) bits[size_t(r)] |= uint8_t(0x80 >> i);
        else if (px != bg_rgb) ch = '#';
      }
    if (ch == 0 && bits == std::array<uint8_t, 8>{}) ch = ' ';
    for (int c = 1; c < kFontGlyphs && ch == 0; ++c)
      if (std::equal(bits.begin(), bits.end(), font_glyphs.begin() + 8 * c)) ch = char(c);
    out += ch ? ch : '?';
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

const WordList kWords = {{"look", 10}, {"look at", 11}, {"tree", 12}, {"the", 0}};

TEST(InputLineRun, TypedLineShowsWithItsPromptAndReachesSaid) {
  GameRun run;
  run_game(run,
           game_with(
               [](LogicBuilder& b) {
                 b.cmd("cmd.set.string", {0, 1}).cmd("cmd.set.cursor.char", {2}).cmd("cmd.accept.input");
               },
               [](LogicBuilder& b) {
                 b.if_({said({11, 12})}).cmd("cmd.assignn", {100, 1}).end_if();
                 b.if_({said({10})}).cmd("cmd.assignn", {101, 1}).end_if();
               },
               {">", "_"}, kWords),
           "wait 1\ntype look at the tree\nshot typed.png\nkey ENTER\nwait 2\n");
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_EQ(row_text(png_read(run.dir.file("typed.png")), 23, 15, 0), ">look at the tree_");
  EXPECT_EQ(row_text(png_read(run.dir.file("end.png")), 23, 15, 0), ">_");
  ASSERT_TRUE(run.state.is_object());
  EXPECT_EQ(run.state["vars"][100], 1);
  EXPECT_EQ(run.state["vars"][101], 0);
  EXPECT_EQ(run.state["input_prev"], "look at the tree");
  EXPECT_EQ(run.state["input_line"], "");
  EXPECT_EQ(run.state["words"][1]["text"], "tree");
}

TEST(InputLineRun, MessageShowsTheSecondWordTyped) {
  GameRun run;
  run_game(run,
           game_with([](LogicBuilder& b) { b.cmd("cmd.accept.input"); },
                     [](LogicBuilder& b) { b.if_({said({4, 2})}).cmd("cmd.print", {1}).end_if(); },
                     {"You take the %w2."}),
           "wait 1\ntype get lamp\nkey ENTER\nwait 1\nshot window.png\nkey ENTER\n");
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_NE(run.result.err.find("window: You take the lamp.\n"), std::string::npos) << run.result.err;
  // Black on white on text row 10, between the red frame's sides.
  const std::string shown = row_text(png_read(run.dir.file("window.png")), 10, 0, 15);
  EXPECT_NE(shown.find("#You take the lamp.#"), std::string::npos) << shown;
}

TEST(InputLineRun, BoundKeysFireTheirControllersForOneCycle) {
  GameRun run;
  run_game(run,
           game_with(
               [](LogicBuilder& b) {
                 b.cmd("cmd.set.key", {0x00, 0x3B, 5}).cmd("cmd.set.key", {'q', 0, 6});
               },
               [](LogicBuilder& b) {
                 b.if_({test("controller", {5})}).cmd("cmd.increment", {100}).end_if();
                 b.if_({test("controller", {6})}).cmd("cmd.increment", {101}).end_if();
                 b.if_({test("greater.n", {19, 0})}).cmd("cmd.increment", {102}).end_if();
               },
               {}),
           "wait 1\nkey F1\nwait 3\nkey q\nwait 3\nkey x\nwait 2\n");
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_EQ(run.state["vars"][100], 1);  // F1, once
  EXPECT_EQ(run.state["vars"][101], 1);  // q, once
  EXPECT_EQ(run.state["vars"][102], 1);  // only the unbound x reached variable 19
}

TEST(InputLineRun, ModalAnswersComeFromTheScriptsNextLines) {
  GameRun run;
  run_game(run,
           game_with(
               [](LogicBuilder& b) {
                 b.cmd("cmd.get.num", {1, 100})
                     .cmd("cmd.get.string", {1, 2, 5, 0, 5})
                     .cmd("cmd.set.string", {2, 3})
                     .cmd("cmd.get.string", {2, 2, 6, 0, 5});
               },
               [](LogicBuilder&) {}, {"How many?", "Name:", "old"}),
           "wait 5\ntype 300\nkey ENTER\ntype abcdefg\nkey ENTER\ntype zz\nkey ESC\n");
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_NE(run.result.err.find("window: How many?\nwindow: Name:\nwindow: Name:\n"), std::string::npos)
      << run.result.err;
  EXPECT_EQ(run.state["vars"][100], 44);
  EXPECT_EQ(run.state["strings"][1], "abcde");
  EXPECT_EQ(run.state["strings"][2], "");
  EXPECT_EQ(row_text(png_read(run.dir.file("end.png")), 5, 15, 0), "Name:abcde");
}

TEST(InputLineRun, RunWithoutCyclesEndsWhenTheLastWaitIsOver) {
  GameRun run;
  run_game(run, game_with([](LogicBuilder&) {}, [](LogicBuilder&) {}, {}), "wait 300\n");
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_EQ(run.result.err, "");
  EXPECT_EQ(run.state["cycles"], 300);
  EXPECT_EQ(png_read(run.dir.file("end.png")).width, kScreenWidth);
}

}  // namespace
