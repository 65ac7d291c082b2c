// The quit and pause commands in whole runs: asking first or not, and going on after ESC.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "bytecode/logic_builder.h"
#include "support/run_process.h"
#include "support/test_game.h"

namespace {
struct QuitRun {
  ProcessResult result;
  nlohmann::json state;
};

// The scripts hold their key back with a `wait` that the question's wait for a key ends.
// Logic 0 quits with `argument` in its first cycle, then counts its runs in variable 50.
// `before` runs just before the quit.
QuitRun quit_run(int argument, const std::string& script,
                 const std::pair<const char*, std::vector<int>>& before = {"cmd.assignn", {52, 0}}) {
  LogicBuilder b;
  b.if_({test("isset", {5})}).cmd(before.first, before.second).cmd("cmd.quit", {argument});
  b.cmd("cmd.assignn", {51, 1}).end_if();
  b.cmd("cmd.increment", {50});
  TempDir dir;
  std::string game = make_game(dir, minimal_game(b.ret().code()));
  dir.write("script", script);
  std::string state = dir.file("s.json");
  QuitRun run;
  run.result = run_process({TARNWICK_BIN, "--headless", "--cycles", "3", "--script",
                            dir.file("script"), "--state", state, game});
  std::ifstream in(state);
  run.state = nlohmann::json::parse(in, nullptr, false);
  return run;
}

const char* kQuitQuestion = "window: Press ENTER to quit.\\nPress ESC to keep playing.";

TEST(Quit, ArgumentOneQuitsWithoutAsking) {
  QuitRun run = quit_run(1, "");
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(run.result.err.find("window:"), std::string::npos) << run.result.err;
  EXPECT_EQ(run.state["cycles"], 0);
  EXPECT_NE(run.result.out.find("Waiting for clock thread to die...done.\n"), std::string::npos);
}

TEST(Quit, OtherArgumentsAskAndEnterQuits) {
  for (int argument : {0, 2}) {
    QuitRun run = quit_run(argument, "wait 100\nkey ENTER\n");
    EXPECT_EQ(run.result.status, 0);
    EXPECT_NE(run.result.err.find(kQuitQuestion), std::string::npos) << run.result.err;
    EXPECT_EQ(run.state["cycles"], 0) << "argument " << argument;
    EXPECT_EQ(run.result.err.find("input exhausted"), std::string::npos);
  }
}

// The question waits for its answer even after flag 15 or a timer in variable 21, which
// would otherwise answer ENTER for the player.
TEST(Quit, EscKeepsPlayingAfterTheCommand) {
  const std::vector<std::pair<const char*, std::vector<int>>> befores = {
      {"cmd.assignn", {52, 0}}, {"cmd.set", {15}}, {"cmd.assignn", {21, 4}}};
  for (const auto& before : befores) {
    SCOPED_TRACE(std::string(before.first) + " " + std::to_string(before.second[0]));
    QuitRun run = quit_run(0, "wait 100\nkey ESC\n", before);
    EXPECT_EQ(run.result.status, 0);
    EXPECT_NE(run.result.err.find(kQuitQuestion), std::string::npos);
    EXPECT_EQ(run.state["cycles"], 3);
    EXPECT_EQ(run.state["vars"][51], 1);  // the command after the quit ran
    EXPECT_EQ(run.state["vars"][50], 3);
  }
}

TEST(Pause, ShowsItsMessageAndGoesOnAfterEnter) {
  LogicBuilder b;
  b.if_({test("isset", {5})}).cmd("cmd.pause").cmd("cmd.assignn", {51, 1}).end_if();
  TempDir dir;
  std::string game = make_game(dir, minimal_game(b.ret().code()));
  dir.write("script", std::string("wait 100\nkey ENTER\n"));
  std::string state = dir.file("s.json");
  ProcessResult r = run_process({TARNWICK_BIN, "--headless", "--cycles", "2", "--script",
                                 dir.file("script"), "--state", state, game});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("window:       Game paused.\\nPress Enter to continue."), std::string::npos)
      << r.err;
  std::ifstream in(state);
  EXPECT_EQ(nlohmann::json::parse(in)["vars"][51], 1);
}
}  // namespace

namespace {
// A logic that loops on have.key within one cycle is answered by the script's next key,
// as a modal wait would be; with nothing left to answer it, the run ends.
TEST(HaveKey, ALoopOnHaveKeyIsAnsweredByTheScript) {
  LogicBuilder b;
  b.if_({test("isset", {5})}).label("poll");
  b.if_({not_(test("have.key"))}).jump("poll").end_if();
  b.cmd("cmd.assignv", {51, 19}).end_if();
  TempDir dir;
  std::string game = make_game(dir, minimal_game(b.ret().code()));
  dir.write("script", std::string("wait 1000\nkey x\n"));
  std::string state = dir.file("s.json");
  ProcessResult r = run_process({TARNWICK_BIN, "--headless", "--cycles", "2", "--script",
                                 dir.file("script"), "--state", state, game});
  EXPECT_EQ(r.status, 0) << r.err;
  std::ifstream in(state);
  EXPECT_EQ(nlohmann::json::parse(in)["vars"][51], 'x');
  dir.write("script", std::string(""));
  r = run_process({TARNWICK_BIN, "--headless", "--cycles", "2", "--script", dir.file("script"), game});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("headless: input exhausted"), std::string::npos);
}
}  // namespace
