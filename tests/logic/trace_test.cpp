// The trace: its lines read as the disassembler prints the same code, and its window
// shows the newest lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bytecode/disassembler.h"
#include "bytecode/logic_builder.h"
#include "core/game.h"
#include "screen/probe_platform.h"
#include "screen/screen.h"
#include "support/temp_dir.h"
#include "text/font.h"
#include "text/text.h"

namespace {
class TraceTest : public ::testing::Test {
 protected:
  TraceTest() {
    g.core.recovery_ready = true;
    screen_init(g);
  }

  // Runs `b` as logic 0 and returns the trace lines it wrote, without their "trace: ".
  std::vector<std::string> traced(const LogicBuilder& b) {
    logics_free(g);
    logic_attach(g, 0, b.resource(g.settings.key));
    testing::internal::CaptureStderr();
    logic_call(g, 0);
    std::istringstream err(testing::internal::GetCapturedStderr());
    std::vector<std::string> lines;
    for (std::string line; std::getline(err, line);)
      if (line.rfind("trace: ", 0) == 0) lines.push_back(line.substr(7));
    return lines;
  }

  // The text of a screen row drawn black on white, cell by cell through the font; a cell
  // that is no glyph in those colours reads as '?'.
  std::string row_text(int row) {
    std::string out;
    for (int col = 0; col < kTextCols; ++col) {
      std::array<uint8_t, 8> bits{};
      bool two_colours = true;
      for (int r = 0; r < 8; ++r)
        for (int i = 0; i < 8; ++i) {
          const uint16_t px = pf.px(8 * col + i, 8 * row + r);
          if (px == palette[0]) bits[size_t(r)] |= uint8_t(0x80 >> i);
          else if (px != palette[15]) two_colours = false;
        }
      char found = '?';
      for (int ch = 32; two_colours && ch < 127; ++ch)
        if (std::equal(bits.begin(), bits.end(), font_glyphs.begin() + 8 * ch)) {
          found = char(ch);
          break;
        }
      out += found;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }

  ProbePlatform pf;
  Game g{pf};
};

TEST_F(TraceTest, EachCommandReadsAsTheDisassemblerPrintsIt) {
  LogicBuilder b;
  b.cmd("cmd.trace.on").cmd("cmd.assignn", {30, 5}).cmd("cmd.init.disk").cmd("cmd.unknown.170", {9});
  b.cmd("cmd.addv", {30, 31}).cmd("cmd.random", {1, 9, 40}).ret();
  const std::vector<std::string> lines = traced(b);
  // The disassembler's lines from the second on (trace.on is not traced itself), without
  // the final return, which runs no command.
  std::istringstream listing(disassemble_logic(b.resource(g.settings.key), g.settings.key));
  std::vector<std::string> expected;
  for (std::string line; std::getline(listing, line) && line.rfind("messages", 0) != 0;)
    if (line.rfind("logic:", 0) != 0) expected.push_back("logic 0 " + line);  // not the heading
  ASSERT_EQ(expected.size(), 7u);
  expected.erase(expected.begin());
  expected.pop_back();
  EXPECT_EQ(lines, expected);
}

TEST_F(TraceTest, WindowCutOffByTheBottomShowsTheNewestLines) {
  // Six lines kept for a window of rows 22 to 27, of which rows 22 to 24 are on the screen.
  LogicBuilder b;
  b.cmd("cmd.trace.on").cmd("cmd.trace.info", {0, 22, 6});
  for (int n = 1; n <= 6; ++n) b.cmd("cmd.assignn", {30, n});
  ASSERT_EQ(traced(b.ret()).size(), 7u);
  EXPECT_EQ(row_text(22), "logic 0 000e  cmd.assignn(v30, 4)");
  EXPECT_EQ(row_text(23), "logic 0 0011  cmd.assignn(v30, 5)");
  EXPECT_EQ(row_text(24), "logic 0 0014  cmd.assignn(v30, 6)");
}

TEST_F(TraceTest, WindowScrollsWithTheNewestLineAtTheBottom) {
  LogicBuilder b;
  b.cmd("cmd.trace.on").cmd("cmd.trace.info", {0, 3, 2});
  for (int n = 1; n <= 3; ++n) b.cmd("cmd.assignn", {30, n});
  traced(b.ret());
  EXPECT_EQ(row_text(3), "logic 0 0008  cmd.assignn(v30, 2)");
  EXPECT_EQ(row_text(4), "logic 0 000b  cmd.assignn(v30, 3)");
}
// A run in a window (a backend that leaves the trace to the game): the lines go to trace.txt
// in the save folder, appended to what an earlier run left there.
class WindowedProbe : public ProbePlatform {
 public:
  bool trace_line(const std::string&) override { return false; }
};

TEST(TraceFile, WindowedRunsAppendTheLinesToTraceTxtInTheSaveFolder) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("saves"));
  ASSERT_TRUE(dir.write("saves/trace.txt", std::string("an earlier run\n")));
  WindowedProbe pf;
  Settings s;
  s.save_dir = dir.file("saves");
  Game g(pf, s);
  g.core.recovery_ready = true;
  logic_attach(g, 0, LogicBuilder().cmd("cmd.trace.on").cmd("cmd.assignn", {30, 5}).ret().resource(g.settings.key));
  testing::internal::CaptureStderr();
  logic_call(g, 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  g.logic.trace = TraceState{};  // closes the file
  const std::vector<uint8_t> text = dir.read("saves/trace.txt");
  EXPECT_EQ(std::string(text.begin(), text.end()), "an earlier run\nlogic 0 0001  cmd.assignn(v30, 5)\n");
}

// A save folder that cannot be made (its path runs through a file) is said once on standard
// error; the trace goes on to its window and the game runs on.
TEST(TraceFile, AnUnwritableSaveFolderIsSaidOnce) {
  TempDir dir;
  ASSERT_TRUE(dir.write("file", std::string("not a folder")));
  WindowedProbe pf;
  Settings s;
  s.save_dir = dir.file("file/saves");
  Game g(pf, s);
  g.core.recovery_ready = true;
  logic_attach(g, 0, LogicBuilder().cmd("cmd.trace.on").cmd("cmd.assignn", {30, 5}).cmd("cmd.assignn", {31, 6})
                         .ret().resource(g.settings.key));
  testing::internal::CaptureStderr();
  logic_call(g, 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("tarnwick: cannot write the trace to " + dir.file("file/saves") + "/trace.txt: "), std::string::npos)
      << err;
  EXPECT_EQ(err.find("tarnwick:"), err.rfind("tarnwick:")) << "said more than once: " << err;
  EXPECT_EQ(g.state.vars[31], 6);
}
}  // namespace
