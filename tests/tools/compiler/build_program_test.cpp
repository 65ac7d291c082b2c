// tarnwick-build as a program: the writer's files, the same files on every build, errors
// with their place on standard error, and a failed build that leaves the game as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/png_writer.h"
#include "screen/screen.h"
#include "support/png_read.h"
#include "support/run_process.h"
#include "tools/compiler/game_sources.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::vector<uint8_t>>;


// Runs the build program as a child process on small source folders in temporary directories, and
// checks its exit status, its standard error and the files it leaves. Sources come from
// game_sources_write or are written file by file. Results are read back with files_of and compared
// with the writer library's output or an earlier build, or the built game is run headless in the
// interpreter and its saved state is checked. Status 0 means a build, with or without warnings, 1
// means bad sources and 2 a bad command line.
TEST(BuildProgram, BuildsTheWritersGameTheSameEveryTime) {
  TempDir src, out, want;
  game_sources_write(src, false);
  // fs::remove deletes a folder only when it is empty, which holds here because
  // game_sources_write(src, false) makes logic/ but puts nothing in it.
  fs::remove(src.file("logic"));  // no logic sources: the logic compiler is not required
  // The first key is not passed on the command line, so that round also pins the program's default
  // key: its files must equal those the writer makes with that key.
  for (const std::string& key : {std::string("Quill Lamp9"), std::string("other key")}) {
    std::vector<std::string> argv = {TARNWICK_BUILD_BIN, src.path(), out.file("game")};
    if (key != "Quill Lamp9") argv.insert(argv.end(), {"--key", key});
    ProcessResult first = run_process(argv);
    ASSERT_EQ(first.status, 0) << first.err;
    const Files built = files_of(out.file("game"));
    // The second build goes into the folder the first one filled, so it also shows that building
    // over an existing game changes no byte.
    ProcessResult second = run_process(argv);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(files_of(out.file("game")), built) << key;
    ASSERT_TRUE(write_game(want.path(), game_sources_spec(key)));
    EXPECT_EQ(built, files_of(want.path())) << key;
  }
}

TEST(BuildProgram, BuildsARoomThatRuns) {
  TempDir src, out;
  game_sources_write(src, true);
  // This game is not built with the default key, so the interpreter below must be given the same
  // one.
  ProcessResult built = run_process({TARNWICK_BUILD_BIN, src.path(), out.file("game"), "--key", "k2"});
  ASSERT_EQ(built.status, 0) << built.err;
  const std::string state = out.file("s.json"), shot = out.file("s.png");
  ProcessResult r = run_process({TARNWICK_BIN, "--headless", "--key", "k2", "--cycles", "3", "--state", state,
                                 "--screenshot", shot, out.file("game")});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(state);
  const nlohmann::json j = nlohmann::json::parse(in);
  EXPECT_EQ(j["vars"][101], 1);
  EXPECT_EQ(j["loaded"]["view"], nlohmann::json::array({0}));
  // Object 1 stands where position(o1, 40, 120) in the room's logic put it; nothing in that logic
  // moves it afterwards.
  EXPECT_EQ(j["objects"][1]["x"], 40);
  EXPECT_EQ(j["objects"][1]["y"], 120);
  EXPECT_EQ(j["error"], nullptr);
  const PngImage screen = png_read(shot);
  ASSERT_EQ(screen.width, 320);
  // Screen column 300 is picture column 150, at two screen pixels for each of the 160 picture
  // columns. That is inside the field filled from 80, 100 with colour 2 and well away from the
  // object at x 40.
  uint8_t green[3];
  rgb565_expand(palette[2], green[0], green[1], green[2]);
  EXPECT_EQ(screen.at(300, 100), (std::array<uint8_t, 3>{green[0], green[1], green[2]}));  // picture 1's fill
}

TEST(BuildProgram, ARoomBuiltFromSourcesAnswersATypedLine) {
  TempDir src, out;
  game_sources_write(src, true);
  ASSERT_EQ(run_process({TARNWICK_BUILD_BIN, src.path(), out.file("game")}).status, 0);
  ASSERT_TRUE(src.write("script", std::string("wait 1\ntype look at the tree\nkey ENTER\nwait 2\n")));
  const std::string state = out.file("s.json");
  ProcessResult r = run_process({TARNWICK_BIN, "--headless", "--script", src.file("script"), "--state", state,
                                 out.file("game")});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(state);
  const nlohmann::json j = nlohmann::json::parse(in);
  EXPECT_EQ(j["vars"][102], 1);  // said("look", "tree")
  // "look at" is one phrase of word 12, "the" is ignored, "tree" is word 20.
  EXPECT_EQ(j["words"], nlohmann::json::parse(R"([{"num": 12, "text": "look at"}, {"num": 20, "text": "tree"}])"));
  EXPECT_EQ(j["error"], nullptr);
}

TEST(BuildProgram, AFailedBuildWritesNothing) {
  TempDir src, out;
  game_sources_write(src, false);
  fs::remove(src.file("logic"));
  ProcessResult good = run_process({TARNWICK_BUILD_BIN, src.path(), out.file("game")});
  ASSERT_EQ(good.status, 0) << good.err;
  const Files before = files_of(out.file("game"));
  src.write("picture/1.twp", std::string("visual 1\nfill 3\n"));
  src.write("sound/3.tsn", std::string("channel 0\n1 c4 2\n"));  // a new resource that must not appear
  ProcessResult bad = run_process({TARNWICK_BUILD_BIN, src.path(), out.file("game")});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, src.file("picture/1.twp") + ":2:8: expected points x y\n");
  EXPECT_EQ(files_of(out.file("game")), before);
  // The same bad sources, now with an output folder that does not exist yet: the failed build must
  // not even create it.
  ProcessResult fresh = run_process({TARNWICK_BUILD_BIN, src.path(), out.file("never")});
  EXPECT_EQ(fresh.status, 1);
  EXPECT_FALSE(fs::exists(out.file("never")));
}

TEST(BuildProgram, WarningsGoToStandardErrorAndTheBuildSucceeds) {
  TempDir src, out;
  fs::create_directories(src.file("logic"));
  // "load.view(" is ten characters long, so the 7 stands at column 11, the place the warning
  // gives.
  src.write("logic/0.tws", std::string("load.view(7);\n"));
  ProcessResult r = run_process({TARNWICK_BUILD_BIN, src.path(), out.file("game")});
  EXPECT_EQ(r.status, 0);
  // The whole of standard error is compared, so this warning must be the only message.
  EXPECT_EQ(r.err, src.file("logic/0.tws") + ":1:11: warning: the source folder has no view 7 (view/7.twv or view/7.png)\n");
  EXPECT_TRUE(fs::exists(out.file("game/vol.0")));
}

TEST(BuildProgram, RefusesAKeyTheInterpreterWouldRefuse) {
  TempDir src, out;
  // 65 bytes is one past the limit. A bad key counts as a bad command line, so the status is 2 and
  // not the 1 of bad sources.
  ProcessResult r = run_process({TARNWICK_BUILD_BIN, src.path(), out.file("g"), "--key", std::string(65, 'k')});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "tarnwick-build: --key must be 1 to 64 bytes long\n");
  EXPECT_FALSE(fs::exists(out.file("g")));
}

TEST(BuildProgram, ABadCommandLineEndsWithStatusTwo) {
  TempDir src, out;
  const std::vector<std::vector<std::string>> bad = {
      {TARNWICK_BUILD_BIN},                                        // no folders
      {TARNWICK_BUILD_BIN, src.path()},                            // no OUT_DIR
      {TARNWICK_BUILD_BIN, src.path(), out.file("g"), "--bogus"},  // an unknown option
      {TARNWICK_BUILD_BIN, src.path(), out.file("g"), "extra"},
  };
  for (const std::vector<std::string>& argv : bad) {
    ProcessResult r = run_process(argv);
    EXPECT_EQ(r.status, 2) << argv.size() << ": " << r.err;
    EXPECT_FALSE(r.err.empty());
  }
  // The last two cases name this folder as OUT_DIR, yet the command line must be refused before
  // anything is written.
  EXPECT_FALSE(fs::exists(out.file("g")));
  // --help succeeds without any folders, and its text goes to standard output, not to standard
  // error.
  ProcessResult help = run_process({TARNWICK_BUILD_BIN, "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("SRC_DIR"), std::string::npos);
}

// A game whose logics wait for words needs its vocabulary: without words.txt (or the kept
// bytes of words.bin) every typed word would be unknown.
TEST(BuildProgram, RefusesSaidWordsWithoutAVocabulary) {
  struct Case {
    std::string said;
    std::vector<std::string> files;  // words.txt, words.bin
    int status;
  };
  // A word number in said() needs a vocabulary, even beside anyword as in the second case. anyword
  // and rol are not looked up, so a said() with these alone builds without one.
  const Case cases[] = {
      {"said(5)", {}, 1},
      {"said(anyword, 7)", {}, 1},
      {"said(anyword, rol)", {}, 0},
      {"said(5)", {"words.txt"}, 0},
      {"said(5)", {"words.bin"}, 0},
  };
  // Made once, outside the loop, because the words.bin case writes these bytes as a source and
  // later compares the built words.tok with them.
  const std::vector<uint8_t> kept = words_file({{"look", 5}}, {52, {0}});
  for (const Case& c : cases) {
    TempDir src, out;
    fs::create_directories(src.file("logic"));
    ASSERT_TRUE(src.write("logic/0.tws", "if (" + c.said + ") {\n  return();\n}\nreturn();\n"));
    // words.bin gets the kept bytes and words.txt a line of text; both give "look" the number 5
    // that said(5) tests.
    for (const std::string& f : c.files)
      ASSERT_TRUE(f == "words.bin" ? src.write(f, kept) : src.write(f, std::string("5: look\n")));
    const ProcessResult r = run_process({TARNWICK_BUILD_BIN, src.path(), out.file("game")});
    EXPECT_EQ(r.status, c.status) << c.said << "\n" << r.err;
    if (c.status) {
      EXPECT_NE(r.err.find("logic/0.tws: tests said() with words, but the source folder has no words.txt"),
                std::string::npos) << r.err;
      EXPECT_FALSE(fs::exists(out.file("game/words.tok"))) << c.said;
    } else if (c.files == std::vector<std::string>{"words.bin"}) {
      EXPECT_EQ(out.read("game/words.tok"), kept);
    }
  }
}

}  // namespace
