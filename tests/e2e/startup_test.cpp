// Whole-program runs: start-up texts, exit statuses, the JSON state, missing and damaged files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/run_process.h"
#include "support/test_game.h"

namespace {
// With exceptions off, a missing or malformed file gives a discarded value instead of a throw.
// Indexing that value with a key would throw, so check the run's status or is_object() before
// reading fields.
nlohmann::json read_json(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// The game directory goes last, after the options, as the one argument that belongs to no option.
std::vector<std::string> headless(const std::string& dir, std::vector<std::string> extra) {
  std::vector<std::string> argv{TARNWICK_BIN, "--headless"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  argv.push_back(dir);
  return argv;
}

// The logic is a single 0x00 byte, so whatever the state holds after three cycles comes from the
// program's start-up and its cycle, not from the game's code.
TEST(Startup, RunsCyclesAndWritesTheStartState) {
  TempDir dir;
  GameSpec spec = minimal_game({0x00});
  // The key the game files are built with has to match the --key given below; a wrong one garbles
  // the object file, as the environment key test shows.
  spec.key = "K";
  std::string game = make_game(dir, spec);
  std::string state = dir.file("s.json");
  ProcessResult r = run_process(headless(game, {"--cycles", "3", "--state", state, "--key", "K"}));
  ASSERT_EQ(r.status, 0) << r.err;
  // rfind with position 0 can only match at the very start, so this checks a prefix: nothing may
  // be printed before the banner.
  EXPECT_EQ(r.out.rfind("Tarnwick for SDL - Unfinished\n", 0), 0u) << r.out;
  size_t init = r.out.find("initialising SDL man...\n");
  size_t jump = r.out.find("JUMPING TO GAME LOOP...\n\n");
  size_t clock = r.out.find("Waiting for clock thread to die...done.\n");
  size_t sound = r.out.find("Waiting for sound thread to die...done.\n");
  EXPECT_NE(init, std::string::npos);
  // The offsets must rise, which fixes the order of the texts: SDL starts before the game loop is
  // entered, and the clock thread is reported ended before the sound thread.
  EXPECT_LT(init, jump);
  EXPECT_LT(jump, clock);
  EXPECT_LT(clock, sound);
  auto j = read_json(state);
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j["cycles"], 3);
  for (int v = 0; v < 256; ++v) {
    // Three variables end up non-zero: 22 is 1, 24 is 41 and 26 is 3. Variable 20 is named
    // although it has the same 0 as the rest.
    int expected = v == 20 ? 0 : v == 22 ? 1 : v == 24 ? 41 : v == 26 ? 3 : 0;
    if (v >= 11 && v <= 14) continue;  // the clock
    EXPECT_EQ(j["vars"][v], expected) << "variable " << v;
  }
  // Flag 5 must be 0 again here, though it is 1 in the state written after zero cycles: the first
  // cycles clear it. Only flag 9 is still set.
  for (int f = 0; f < 256; ++f) EXPECT_EQ(j["flags"][f], f == 9 ? 1 : 0) << "flag " << f;
  EXPECT_EQ(j["loaded"]["logic"], nlohmann::json::array({0}));
  EXPECT_TRUE(j["error"].is_null());
}

// Each of these command lines has to be refused with status 2 before SDL is started. Status 1 is a
// different outcome, used when a run ends at an unanswered file prompt or the directory holds no
// game.
TEST(Startup, RefusesABadGameDirectoryKeyOrCycleCount) {
  TempDir dir;
  std::string game = make_game(dir, minimal_game({0x00}));
  dir.write("script", std::string("wait 2\nquit\n"));  // a run that starts ends at once
  struct Case {
    std::vector<std::string> argv;
  };
  // The number cases cover forms that C conversion functions can let through: strtoull takes a
  // leading plus, and turns -3 into a huge unsigned count. 18446744073709551616 is 2^64, one more
  // than a 64-bit counter holds. The path cases swap kinds: a file given as the game directory,
  // and a directory given as the script.
  for (const auto& argv : {std::vector<std::string>{TARNWICK_BIN, "--headless", dir.file("nothing")},
                           std::vector<std::string>{TARNWICK_BIN, "--headless", "--script",
                                                    dir.file("script"), "--cycles", "-3", game},
                           std::vector<std::string>{TARNWICK_BIN, "--headless", dir.file("logdir")},
                           std::vector<std::string>{TARNWICK_BIN, "--headless", "--key", "", game},
                           std::vector<std::string>{TARNWICK_BIN, "--headless", "--key",
                                                    std::string(65, 'k'), game},
                           // --cycles takes a plain decimal count that fits the counter
                           std::vector<std::string>{TARNWICK_BIN, "--headless", "--cycles", "", game},
                           std::vector<std::string>{TARNWICK_BIN, "--headless", "--cycles", "0x10", game},
                           std::vector<std::string>{TARNWICK_BIN, "--headless", "--cycles", "+5", game},
                           std::vector<std::string>{TARNWICK_BIN, "--headless", "--cycles",
                                                    "99999999999999999999999", game},
                           std::vector<std::string>{TARNWICK_BIN, "--headless", "--cycles",
                                                    "18446744073709551616", game},
                           // --script names a file that can be read
                           std::vector<std::string>{TARNWICK_BIN, "--headless", "--script",
                                                    dir.path(), game},
                           std::vector<std::string>{TARNWICK_BIN, "--headless", "--script", "", game},
                           // a file option names a file
                           std::vector<std::string>{TARNWICK_BIN, "--headless", "--state", "", game},
                           std::vector<std::string>{TARNWICK_BIN, "--headless", "--screenshot", "", game},
                           std::vector<std::string>{TARNWICK_BIN, "--headless", "--wav", "", game},
                           std::vector<std::string>{TARNWICK_BIN, "--headless", "--save-dir", "", game}}) {
    ProcessResult r = run_process(argv);
    EXPECT_EQ(r.status, 2) << argv[argv.size() - 1] << ": " << r.err;
    EXPECT_FALSE(r.err.empty());
    EXPECT_EQ(r.out.find("initialising SDL man"), std::string::npos);
  }
}

// The other side of the limit: 18446744073709551615 is 2^64 - 1 and must be accepted. No run could
// reach that count, so the script's quit is what ends this one.
TEST(Startup, LargestCycleCountIsTaken) {
  TempDir dir;
  std::string game = make_game(dir, minimal_game({0x00}));
  dir.write("script", std::string("wait 2\nquit\n"));
  ProcessResult r = run_process(
      headless(game, {"--cycles", "18446744073709551615", "--script", dir.file("script")}));
  EXPECT_EQ(r.status, 0) << r.err;
}

// Zero is a real limit and does not mean "no limit". If it did, the script would end the run after
// its wait, and the count in the state would no longer be 0.
TEST(Startup, ZeroCyclesEndsOnceTheGameIsStarted) {
  TempDir dir;
  std::string game = make_game(dir, minimal_game({0x00}));
  dir.write("script", std::string("wait 3\nquit\n"));  // ends a run that would go on
  std::string state = dir.file("s.json");
  ProcessResult r = run_process(
      headless(game, {"--cycles", "0", "--script", dir.file("script"), "--state", state}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Waiting for clock thread to die...done.\n"), std::string::npos);
  auto j = read_json(state);
  EXPECT_EQ(j["cycles"], 0);
  EXPECT_EQ(j["flags"][5], 1);  // the start state, before any cycle has reset it
  EXPECT_EQ(j["loaded"]["logic"], nlohmann::json::array({0}));
}

TEST(Startup, KeyComesFromTheEnvironmentWhenNotGiven) {
  TempDir dir;
  GameSpec spec = minimal_game({0x00});
  // No --key is passed in this test, so the first run can only get this key from TARNWICK_KEY.
  spec.key = "envkey";
  std::string game = make_game(dir, spec);
  std::string state = dir.file("s.json");
  // A wrong key scrambles the object file's count of objects, a right one does not.
  ProcessResult r = run_process({"env", "TARNWICK_KEY=envkey", TARNWICK_BIN, "--headless",
                                 "--cycles", "1", "--state", state, game});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_json(state)["objects"].size(), 16u);
  // The -u drops any TARNWICK_KEY set in the environment of the tests themselves. The run still
  // exits with 0, since a wrong key is not detected but only misreads the data. Both runs share
  // one state file, so a second run that wrote nothing would leave the 16 objects of the first and
  // fail the check below.
  r = run_process({"env", "-u", "TARNWICK_KEY", TARNWICK_BIN, "--headless", "--cycles", "1",
                   "--state", state, game});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(read_json(state)["objects"].size(), 16u);
}

// Leaving at the prompt with ESC is the player's choice, so the status is 0; the same prompt left
// unanswered gives 1.
TEST(Startup, MissingObjectFileAsksAndEscEnds) {
  TempDir dir;
  std::string game = make_game(dir, minimal_game({0x00}));
  dir.remove("object");
  std::string script = dir.file("script");
  dir.write("script", std::string("key ESC\n"));
  ProcessResult r = run_process(headless(game, {"--script", script, "--cycles", "5"}));
  EXPECT_EQ(r.status, 0) << r.err;
  // The log writes a window's line breaks as a backslash and an n, which keeps each window on one
  // line; hence the doubled backslashes.
  EXPECT_NE(r.err.find("window: Can't find object.\\nPress ENTER to try again.\\nPress ESC to quit."),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("Waiting for clock thread to die...done.\n"), std::string::npos);
}

TEST(Startup, AbsentLogicZeroIsNotFound) {
  TempDir dir;
  std::string game = make_game(dir, minimal_game({0x00}));
  // These three bytes replace the whole logic directory, so logic 0 has no entry that leads to a
  // resource. The file itself exists, so the program gets past its check for a game and fails only
  // when it loads the logic.
  dir.write("logdir", std::vector<uint8_t>{0xFF, 0xFF, 0xFF});
  dir.write("script", std::string("key ENTER\n"));
  ProcessResult r = run_process(headless(game, {"--script", dir.file("script")}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("window: logic 0 not found"), std::string::npos) << r.err;
}

TEST(Startup, WrongVolumeByteAsksForTheRightDisk) {
  TempDir dir;
  std::string game = make_game(dir, minimal_game({0x00}));
  std::vector<uint8_t> vol = dir.read("vol.0");
  // Guards the write to byte 2 below against a volume file that came out too short.
  ASSERT_GE(vol.size(), 5u);
  vol[2] = 3;  // the header names volume 3
  dir.write("vol.0", vol);
  dir.write("script", std::string("key ESC\n"));
  ProcessResult r = run_process(headless(game, {"--script", dir.file("script")}));
  EXPECT_EQ(r.status, 0) << r.err;
  // The disk number shown is one more than the volume number: the file is vol.0 and the player is
  // asked for disk 1.
  EXPECT_NE(r.err.find("window: That is the wrong disk.\\n\\nPlease insert disk 1\\nand press "
                       "ENTER.\\n\\nPress ESC to quit."),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("BEEP!\n"), std::string::npos);
}

// A script used up while a file or disk prompt waits ends with status 1 and the prompt's
// text; one used up at a window of the game's own ends as planned.
TEST(Startup, ScriptUsedUpAtAFileOrDiskPromptEndsWithStatus1) {
  // Each row damages a fresh game in one way, then gives the exit status and a piece of the error
  // output expected when no input is left. The closing message repeats the prompt with spaces for
  // its line breaks, unlike the window log. The lambdas capture nothing, so they convert to the
  // plain function pointer.
  const struct {
    const char* name;
    void (*spoil)(const TempDir&);
    int status;
    const char* text;
  } cases[] = {
      {"no object file", [](const TempDir& d) { d.remove("object"); }, 1,
       "tarnwick: the run ended at the prompt \"Can't find object. Press ENTER to try again. Press ESC to quit.\"\n"},
      {"no vocabulary", [](const TempDir& d) { d.remove("words.tok"); }, 1,
       "tarnwick: the run ended at the prompt \"Can't find words.tok."},
      {"no volume", [](const TempDir& d) { d.remove("vol.0"); }, 1,
       "tarnwick: the run ended at the prompt \"Please insert disk 1 and press ENTER.\"\n"},
      {"the wrong disk",
       [](const TempDir& d) {
         std::vector<uint8_t> vol = d.read("vol.0");
         vol.at(2) = 3;  // the header names volume 3
         d.write("vol.0", vol);
       },
       1, "tarnwick: the run ended at the prompt \"That is the wrong disk. Please insert disk 1"},
      {"a window of the game's", [](const TempDir&) {}, 0, "headless: input exhausted\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each row, so that one row's damage does not reach the next.
    TempDir dir;
    LogicBuilder b;
    // In the undamaged game this window is the place where the run waits for a key and finds none,
    // which is the row with status 0.
    b.cmd("cmd.print", {1}).message("A window of the game's own.");
    GameSpec spec = minimal_game({});
    // Logic 0 is put in as a whole resource, since it carries a message besides its code, and it
    // is built with the same key as the rest of the game.
    spec_put(spec, ResType::logic, 0, b.ret().resource(spec.key));
    const std::string game = make_game(dir, spec);
    c.spoil(dir);
    // There is no --script here, so the very first wait for a key finds the input used up.
    ProcessResult r = run_process(headless(game, {"--cycles", "5"}));
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find("headless: input exhausted"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.text), std::string::npos) << r.err;
    // Answered with ESC, a prompt that can end the run ends it as planned.
    if (c.status == 0 || std::string(c.name) == "no volume") continue;  // ESC retries there
    // Reached by three rows: the missing object file, the missing vocabulary and the wrong disk.
    // The game is still damaged, so the same prompt appears, and this time it gets an answer.
    ASSERT_TRUE(dir.write("script", std::string("key ESC\n")));
    r = run_process(headless(game, {"--script", dir.file("script"), "--cycles", "5"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("tarnwick: the run ended at the prompt"), std::string::npos) << r.err;
  }
}

TEST(Startup, ADirectoryWithoutAGameSaysSoAtOnce) {
  TempDir dir;
  ASSERT_TRUE(dir.write("readme.txt", std::string("not a game")));
  ProcessResult r = run_process(headless(dir.path(), {"--cycles", "1"}));
  EXPECT_EQ(r.status, 1);
  // The whole error output is compared, so no prompt window may come up as it does for a missing
  // object file. The empty standard output below means that not even the banner was printed.
  EXPECT_EQ(r.err, "tarnwick: " + dir.path() + ": no game here (no logdir)\n");
  EXPECT_EQ(r.out, "");
  // A directory file under another case is a game's.
  TempDir upper;
  const std::string game = make_game(upper, minimal_game({0x00}));
  // Only this one file changes case; the others keep their lower-case names, so a game with mixed
  // cases has to start too.
  std::filesystem::rename(upper.file("logdir"), upper.file("LOGDIR"));
  r = run_process(headless(game, {"--cycles", "1"}));
  EXPECT_EQ(r.status, 0) << r.err;
}
}  // namespace

namespace {
TEST(Startup, ScriptQuitEndsThroughProgramExit) {
  TempDir dir;
  std::string game = make_game(dir, minimal_game({0x00}));
  dir.write("script", std::string("wait 4\nquit\n"));
  std::string state = dir.file("s.json");
  ProcessResult r = run_process(headless(game, {"--script", dir.file("script"), "--state", state}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Waiting for clock thread to die...done.\n"), std::string::npos);
  // The count equals the script's wait: after "wait 4" the quit takes effect before a fifth cycle
  // is counted.
  EXPECT_EQ(read_json(state)["cycles"], 4);
}
}  // namespace

namespace {
// A pipe named like a game file would block the program for ever: it counts as missing.
TEST(Startup, APipeNamedLikeAGameFileCountsAsMissing) {
  TempDir dir;
  std::string game = make_game(dir, minimal_game({0x00}));
  dir.remove("object");
  // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here.
  // The name must be free first, as mkfifo fails on one that exists.
  ASSERT_EQ(mkfifo(dir.file("object").c_str(), 0644), 0);
  ProcessResult r = run_process(headless(game, {"--cycles", "2"}));
  EXPECT_EQ(r.status, 1);  // the prompt is left unanswered
  EXPECT_NE(r.err.find("window: Can't find object."), std::string::npos) << r.err;
  dir.remove("vol.0");
  // The pipe has to go before the write below, which would otherwise open it and wait for a
  // reader. With an ordinary object file back in place, start-up gets as far as the volume, the
  // second pipe.
  dir.remove("object");
  dir.write("object", std::vector<uint8_t>{0, 0, 0});
  ASSERT_EQ(mkfifo(dir.file("vol.0").c_str(), 0644), 0);
  r = run_process(headless(game, {"--cycles", "2"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("window: Please insert disk 1\\nand press ENTER."), std::string::npos) << r.err;
}
}  // namespace

namespace {
// Every program answers --version with its name and the one version of the project.
TEST(Startup, EveryProgramPrintsTheVersion) {
  const ProcessResult own = run_process({TARNWICK_BIN, "--version"});
  ASSERT_EQ(own.status, 0) << own.err;
  ASSERT_EQ(own.out.rfind("tarnwick ", 0), 0u) << own.out;
  // Skips the 9 characters of "tarnwick " and keeps the rest, line end included, so the other
  // programs' output can be compared whole. The size check below rejects a version that is nothing
  // but a line end.
  const std::string version = own.out.substr(9);
  ASSERT_GT(version.size(), 1u);
  EXPECT_NE(version.find_first_of("0123456789"), std::string::npos) << version;
  for (const auto& [bin, name] : {std::pair<std::string, std::string>{TARNWICK_BUILD_BIN, "tarnwick-build"},
                                  {TARNWICK_INSPECT_BIN, "tarnwick-inspect"}}) {
    const ProcessResult r = run_process({bin, "--version"});
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    EXPECT_EQ(r.out, name + " " + version);
  }
}
}  // namespace
