// Tests of the picture commands run through the executor on a fixture game: the loaded
// list, the script events, errors 18 and 21, overlays, show, and set.upper.left.
#include <gtest/gtest.h>

#include <memory>

#include "core/errors.h"
#include "core/game.h"
#include "logic/logic.h"
#include "picture_test_util.h"
#include "platform/headless/headless_platform.h"
#include "resource/resource.h"
#include "screen/screen.h"
#include "support/test_game.h"

namespace {

// Bytecodes of the commands used here.
constexpr uint8_t kAssignN = 3, kLoadPic = 24, kDrawPic = 25, kShowPic = 26, kDiscardPic = 27,
                  kOverlayPic = 28, kSetUpperLeft = 155, kReturn = 0;
constexpr uint8_t kVar = 50;  // the variable that names the picture

// A picture that draws row `row` across the whole picture in `colour`.
std::vector<uint8_t> row_picture(uint8_t row, uint8_t colour) {
  return {0xF0, colour, 0xF6, 0, row, 159, row, 0xFF};
}

// Code that sets the variable to n and runs the picture command on it.
std::vector<uint8_t> pic_cmd(uint8_t cmd, uint8_t n) { return {kAssignN, kVar, n, cmd, kVar}; }

std::vector<uint8_t> code_of(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> code;
  for (const auto& p : parts) code.insert(code.end(), p.begin(), p.end());
  code.push_back(kReturn);
  return code;
}

using Events = std::vector<std::pair<int, int>>;

class PictureCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSpec spec = minimal_game({kReturn});
    spec_put(spec, ResType::picture, 1, row_picture(10, 1));
    spec_put(spec, ResType::picture, 2, row_picture(20, 2));
    spec_put(spec, ResType::picture, 3, row_picture(30, 3), 1);  // in vol.1
    make_game(dir, spec);
    g.settings.game_dir = dir.path();
    dirs_load(g);
    screen_init(g);
    g.logic.script.recording = true;
    script_reset(g);
    g.core.recovery_ready = true;  // errors unwind to the test
  }

  // Runs the code as a logic of its own, as a room's logic would be run.
  void run(const std::vector<uint8_t>& code) {
    LogicRecord* rec = logic_attach(g, next_logic++, logic_resource(code, {}));
    logic_run(g, *rec);
  }
  // Runs the code and returns the error it raised (code 0xFF: none).
  GameErrorUnwind run_error(const std::vector<uint8_t>& code) {
    try {
      run(code);
    } catch (const GameErrorUnwind& e) {
      return e;
    }
    return {0xFF, 0};
  }

  std::vector<int> loaded() const {
    std::vector<int> nums;
    for (const PictureEntry* e = g.pic.list.get(); e; e = e->next.get()) nums.push_back(e->num);
    return nums;
  }
  Events events() const {
    Events ev;
    const ScriptLog& s = g.logic.script;
    for (int i = 0; i < s.count; ++i) ev.push_back({s.buffer[size_t(2 * i)], s.buffer[size_t(2 * i + 1)]});
    return ev;
  }
  // Rows of the picture buffer that hold a drawn line, with the line's byte.
  std::vector<std::pair<int, int>> drawn_rows() const {
    std::vector<std::pair<int, int>> rows;
    for (int y = 0; y < kPicHeight; ++y) {
      const uint8_t b = g.pic.buf[size_t(y * kPicWidth)];
      if (b != 0x4F) rows.push_back({y, b});
    }
    return rows;
  }

  TempDir dir;
  HeadlessPlatform pf;
  Game g{pf};
  uint8_t next_logic = 100;
};

TEST_F(PictureCommands, LoadTwiceLoadsAndRecordsOnce) {
  run(code_of({pic_cmd(kLoadPic, 1), pic_cmd(kLoadPic, 1), pic_cmd(kLoadPic, 3)}));
  EXPECT_EQ(loaded(), (std::vector<int>{1, 3}));
  EXPECT_EQ(picture_find(g, 1)->data, row_picture(10, 1));
  EXPECT_EQ(picture_find(g, 3)->data, row_picture(30, 3));
  EXPECT_EQ(events(), (Events{{2, 1}, {2, 3}}));
}

TEST_F(PictureCommands, DiscardCutsTheListAfterTheEntryBefore) {
  g.state.vars[8] = 99;
  run(code_of({pic_cmd(kLoadPic, 1), pic_cmd(kLoadPic, 2), pic_cmd(kLoadPic, 3),
               pic_cmd(kDiscardPic, 2)}));
  EXPECT_EQ(loaded(), (std::vector<int>{1}));
  EXPECT_EQ(g.state.vars[8], 0);  // the free-memory report
  EXPECT_EQ(events(), (Events{{2, 1}, {2, 2}, {2, 3}, {6, 2}}));

  const GameErrorUnwind e = run_error(code_of({pic_cmd(kDrawPic, 3)}));
  EXPECT_EQ(e.code, 18);
  EXPECT_EQ(e.value, 3);
  EXPECT_EQ(g.state.vars[17], 18);
  EXPECT_EQ(g.state.vars[18], 3);
  EXPECT_TRUE(loaded().empty());  // the error trap discards every picture

  run(code_of({pic_cmd(kLoadPic, 3), pic_cmd(kDrawPic, 3)}));
  EXPECT_EQ(drawn_rows(), (std::vector<std::pair<int, int>>{{30, 0x43}}));
}

TEST_F(PictureCommands, DiscardOfTheFirstEmptiesTheList) {
  run(code_of({pic_cmd(kLoadPic, 2), pic_cmd(kLoadPic, 1), pic_cmd(kDiscardPic, 2)}));
  EXPECT_TRUE(loaded().empty());
}

TEST_F(PictureCommands, PicturesNotLoadedRaiseErrors) {
  struct Case {
    uint8_t cmd, n, code;
  };
  for (const Case& c : {Case{kDrawPic, 2, 18}, Case{kOverlayPic, 7, 18}, Case{kDiscardPic, 1, 21},
                        Case{kDiscardPic, 255, 21}}) {
    const GameErrorUnwind e = run_error(code_of({pic_cmd(kLoadPic, 3), pic_cmd(c.cmd, c.n)}));
    EXPECT_EQ(e.code, c.code) << int(c.cmd);
    EXPECT_EQ(e.value, c.n) << int(c.cmd);
    EXPECT_EQ(g.state.vars[17], c.code);
    EXPECT_EQ(g.state.vars[18], c.n);
  }
}

TEST_F(PictureCommands, OverlaysCombineAndDrawStartsAgain) {
  run(code_of({pic_cmd(kLoadPic, 1), pic_cmd(kLoadPic, 2), pic_cmd(kLoadPic, 3),
               pic_cmd(kDrawPic, 1), pic_cmd(kOverlayPic, 2), pic_cmd(kOverlayPic, 3)}));
  EXPECT_EQ(drawn_rows(), (std::vector<std::pair<int, int>>{{10, 0x41}, {20, 0x42}, {30, 0x43}}));
  EXPECT_EQ(g.screen.picture_shown, 0);
  EXPECT_EQ(loaded(), (std::vector<int>{1, 2, 3}));  // drawing does not remove a picture

  run(code_of({pic_cmd(kDrawPic, 2)}));
  EXPECT_EQ(drawn_rows(), (std::vector<std::pair<int, int>>{{20, 0x42}}));
  EXPECT_EQ(events(), (Events{{2, 1}, {2, 2}, {2, 3}, {4, 1}, {8, 2}, {8, 3}, {4, 2}}));
}

TEST_F(PictureCommands, TheScreenChangesOnlyWithShow) {
  const std::vector<uint16_t> blank(pf.surface_pixels(), pf.surface_pixels() + kScreenWidth * kScreenHeight);
  auto screen_row = [&](int y) { return pf.surface_pixels()[(g.screen.picture_top + y) * kScreenWidth + 7]; };
  flag_set(g.state, 15);
  run(code_of({pic_cmd(kLoadPic, 1), pic_cmd(kDrawPic, 1)}));
  EXPECT_EQ(std::vector<uint16_t>(pf.surface_pixels(), pf.surface_pixels() + kScreenWidth * kScreenHeight), blank);
  EXPECT_EQ(g.screen.picture_shown, 0);

  run(code_of({{kShowPic}}));
  EXPECT_EQ(g.screen.picture_shown, 1);
  EXPECT_FALSE(flag_test(g.state, 15));
  EXPECT_EQ(screen_row(10), palette[1]);
  EXPECT_EQ(screen_row(11), palette[15]);

  run(code_of({pic_cmd(kLoadPic, 2), pic_cmd(kDrawPic, 2)}));
  EXPECT_EQ(g.screen.picture_shown, 0);
  EXPECT_EQ(screen_row(10), palette[1]);  // still the old picture
  EXPECT_EQ(screen_row(20), palette[15]);
  run(code_of({{kShowPic}}));
  EXPECT_EQ(screen_row(10), palette[15]);
  EXPECT_EQ(screen_row(20), palette[2]);
}

TEST_F(PictureCommands, SetUpperLeftSkipsItsArguments) {
  // Were its two bytes not skipped, 0xF0 would be run as a command code and fail.
  const auto before = g.pic.buf;
  run(code_of({{kSetUpperLeft, 0xF0, 0xFF}, {kAssignN, 40, 7}}));
  EXPECT_EQ(g.state.vars[40], 7);
  EXPECT_EQ(g.state.vars[17], 0);
  EXPECT_EQ(g.pic.buf, before);
  EXPECT_TRUE(events().empty());
}

TEST_F(PictureCommands, FlagSevenKeepsEventsOutOfTheLog) {
  flag_set(g.state, 7);
  run(code_of({pic_cmd(kLoadPic, 1), pic_cmd(kDrawPic, 1), pic_cmd(kDiscardPic, 1)}));
  EXPECT_TRUE(events().empty());
  EXPECT_TRUE(loaded().empty());
  EXPECT_EQ(drawn_rows(), (std::vector<std::pair<int, int>>{{10, 0x41}}));
}

TEST_F(PictureCommands, ListFreeEmptiesTheList) {
  run(code_of({pic_cmd(kLoadPic, 1), pic_cmd(kLoadPic, 2)}));
  picture_list_free(g);
  EXPECT_TRUE(loaded().empty());
  EXPECT_EQ(picture_find(g, 1), nullptr);
}

TEST_F(PictureCommands, LoadOfAPictureWithoutEntryEndsTheProgram) {
  try {
    run(code_of({pic_cmd(kLoadPic, 9)}));
    ADD_FAILURE() << "no program exit";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_TRUE(loaded().empty());
}

}  // namespace
