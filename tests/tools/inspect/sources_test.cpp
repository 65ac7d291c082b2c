// The inspector's --source outputs: texts the compiler reads back, a view written as a sheet
// or as text art, and a plain warning (status 1) where a source cannot give the same bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "compiler/logic_compiler.h"
#include "compiler/view_png.h"
#include "compiler/view_source.h"
#include "decompiler/logic_decompile.h"
#include "decompiler/picture_decompile.h"
#include "decompiler/sound_decompile.h"
#include "support/run_process.h"
#include "support/test_game.h"

namespace {

namespace fs = std::filesystem;

const std::string kKey = "Other key!!";
const std::vector<uint8_t> kPicture = {0xF0, 4, 0xF6, 10, 10, 150, 160, 0xF2, 20, 0xF8, 5, 5, 0xFF};
const std::vector<uint8_t> kSound = sound_resource({{{{10, 254, 2}, {20, 0, 15}}, {}, {}, {{5, 6, 3}}}});

// View 6: a loop and its mirror, cels with transparent colour 3.
std::vector<uint8_t> mirrored_view() {
  CelSpec cel = cel_from_pixels({{3, 1, 3}, {1, 1, 1}}, 3);
  cel.attr |= 0x80;  // mirrored, recorded for loop 0
  return view_resource({cel}, {{0}, {0}}, "Two");
}

std::vector<uint8_t> logic_of_the_game() {
  LogicBuilder b;
  b.if_({said({4, 2})}).cmd("cmd.print", {b.message("You see a lamp.")}).end_if().ret();
  return b.resource(kKey);
}

// Notes whose unused bits are set (the high nibble of the attenuation byte), as games often
// have them: the interpreter ignores them, and the note list keeps them.
std::vector<uint8_t> sound_with_unused_bits() {
  std::vector<uint8_t> s = sound_resource({{{{10, 254, 2}}, {}, {}, {}}});
  s[8 + 4] |= 0xF0;
  return s;
}

// Two loops that share one cel that is not marked mirrored: a source gives each loop its own.
std::vector<uint8_t> shared_cel_view() { return view_resource({cel_from_pixels({{1, 2}}, 0)}, {{0}, {0}}); }

class InspectSources : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSpec spec = minimal_game({0});
    spec.key = kKey;
    spec_put(spec, ResType::logic, 5, logic_of_the_game());
    spec_put(spec, ResType::picture, 1, kPicture);
    spec_put(spec, ResType::sound, 2, kSound);
    spec_put(spec, ResType::sound, 3, sound_with_unused_bits());
    // View 7: two transparent colours, neither the lowest its cel leaves unused (text art).
    spec_put(spec, ResType::view, 6, mirrored_view());
    spec_put(spec, ResType::view, 7,
             view_resource({cel_from_pixels({{5, 0}}, 5), cel_from_pixels({{9, 1}}, 9)}, {{0, 1}}));
    spec_put(spec, ResType::view, 8, shared_cel_view());
    make_game(game, spec);
  }
  ProcessResult inspect(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {TARNWICK_INSPECT_BIN, "--key", kKey, game.path()};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_process(argv);
  }
  TempDir game, out;
};

TEST_F(InspectSources, LogicSourceNamesTheGamesWordsAndCompilesBack) {
  const ProcessResult r = inspect({"logic", "5", "--source"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("said(\"get\", \"lamp\")"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("#message 1 \"You see a lamp.\""), std::string::npos) << r.out;
  BuildErrors errors;
  const auto back = logic_compile_text("5.tws", r.out, ".", {{"get", 4}, {"lamp", 2}}, kKey, errors);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, logic_of_the_game());
}

TEST_F(InspectSources, PictureAndSoundSources) {
  ProcessResult r = inspect({"picture", "1", "--source"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, picture_decompile(kPicture));
  EXPECT_NE(r.out.find("bytes 0xF2 20\n"), std::string::npos) << r.out;  // priority 20 has no named line
  r = inspect({"sound", "2", "--source"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, *sound_decompile(kSound));
  EXPECT_NE(r.out.find("5 white 2 3"), std::string::npos) << r.out;
  r = inspect({"sound", "3", "--source"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "channel 0\nunused 0x00 0x00 0xF0\n10 a4 2\n");
}

TEST_F(InspectSources, ASourceThatCannotGiveTheSameBytesSaysSo) {
  const ProcessResult r = inspect({"view", "8", "--source", out.path()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, out.file("8.twv") + "\n");  // the source is still written
  EXPECT_EQ(r.err, "tarnwick-inspect: view 8: its source does not compile back to the same bytes\n");

  // extract keeps it as its bytes instead, so that the folder builds the same view
  const ProcessResult x = inspect({"extract", out.file("src")});
  EXPECT_EQ(x.status, 1);
  EXPECT_EQ(x.err, "tarnwick-inspect: view 8: its source does not compile back to the same bytes; kept as its bytes in " +
                       out.file("src") + "/view/8.bin\n");  // only view 8 is not exact
  EXPECT_FALSE(fs::exists(out.file("src/view/8.twv")));
  EXPECT_TRUE(fs::exists(out.file("src/logic/5.tws")));
  const ProcessResult built = run_process({TARNWICK_BUILD_BIN, out.file("src"), out.file("game"), "--key", kKey});
  ASSERT_EQ(built.status, 0) << built.err;
  const VolumeRead back = volume_file_read(out.file("game"), *dir_entry_at(out.read("game/viewdir"), 8));
  EXPECT_EQ(back.data, shared_cel_view());
  EXPECT_NE(x.out.find("build it with --key \"" + kKey + "\""), std::string::npos) << x.out;
}

TEST_F(InspectSources, ViewSourceIsASheetWhenItReadsBackElseTextArt) {
  ProcessResult r = inspect({"view", "6", "--source", out.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, out.file("6.png") + "\n" + out.file("6.txt") + "\n");
  const std::vector<uint8_t> side = out.read("6.txt");
  EXPECT_EQ(std::string(side.begin(), side.end()), "description Two\ntransparent 3\nmirror 1 0\n");
  BuildErrors errors;
  const auto sheet = view_png_compile(out.file("6.png"), out.file("6.txt"), errors);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(*sheet, mirrored_view());

  r = inspect({"view", "7", "--source", out.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, out.file("7.twv") + "\n");
  EXPECT_FALSE(fs::exists(out.file("7.png")));
  const std::vector<uint8_t> art = out.read("7.twv");
  const auto back = view_text_compile("7.twv", std::string(art.begin(), art.end()), errors);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, view_resource({cel_from_pixels({{5, 0}}, 5), cel_from_pixels({{9, 1}}, 9)}, {{0, 1}}));

  r = inspect({"view", "7", "--source", out.path()});  // files of an earlier run are kept
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tarnwick-inspect: view 7: " + out.file("7.twv") + " is already there\n");
}

TEST_F(InspectSources, ViewSourceMakesItsFolder) {
  ProcessResult r = inspect({"view", "7", "--source", out.file("new/views")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, out.file("new/views/7.twv") + "\n");
  EXPECT_TRUE(fs::exists(out.file("new/views/7.twv")));
  ASSERT_TRUE(out.write("file", std::string("x")));
  r = inspect({"view", "7", "--source", out.file("file")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tarnwick-inspect: view 7: " + out.file("file") + " is not a folder and cannot be made one\n");
}

}  // namespace
