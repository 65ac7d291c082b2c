// A logic that never ends (an endless loop, or calls without end within the depth limit)
// does not lock the player out: Ctrl+C and SIGTERM end the run from inside it, in both
// backends, by the usual exit path with the state written.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/run_process.h"
#include "support/test_game.h"

namespace {
bool have_display() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != 0;
}

// Logic 0 sets flag 100 and then loops without end, polling nothing.
GameSpec endless_loop() {
  LogicBuilder b;
  b.cmd("cmd.set", {100}).label("again").cmd("cmd.increment", {70}).jump("again");
  return minimal_game(b.ret().code());
}

// Logic 0 sets flag 100 and calls logic 1, which calls itself twice: a tree of calls 128
// deep, that would take longer than the age of the universe, and no backward jump in it.
GameSpec endless_calls() {
  LogicBuilder zero;
  zero.cmd("cmd.set", {100}).cmd("cmd.call", {1});
  GameSpec spec = minimal_game(zero.ret().code());
  LogicBuilder one;
  one.cmd("cmd.increment", {70}).cmd("cmd.call", {1}).cmd("cmd.call", {1});
  spec_put(spec, ResType::logic, 1, one.ret().resource());
  return spec;
}

TEST(RunawayLogic, InterruptOrTerminateEndsTheRunFromInsideIt) {
  const struct {
    const char* name;
    GameSpec spec;
  } games[] = {{"loop", endless_loop()}, {"calls", endless_calls()}};
  for (const auto& game_case : games) {
    TempDir dir;
    const std::string game = make_game(dir, game_case.spec);
    ASSERT_TRUE(dir.write("script", std::string("wait 1000000000\n")));  // no end of its own
    for (const bool window : {false, true}) {
      if (window && !have_display()) continue;  // the window runs need the test's display
      for (const int sig : {SIGINT, SIGTERM}) {
        const std::string label = std::string(game_case.name) + (window ? " window " : " headless ") +
                                  std::to_string(sig);
        dir.remove("s.json");
        std::vector<std::string> argv = {"env", "SDL_AUDIODRIVER=dummy", TARNWICK_BIN, "--state",
                                         dir.file("s.json"), game};
        if (!window) argv.insert(argv.begin() + 3, {"--headless", "--script", dir.file("script")});
        else argv.insert(argv.begin() + 3, {"--scale", "1", "--no-aspect"});
        const ProcessResult r = run_process_signalled(argv, "JUMPING TO GAME LOOP", sig);
        ASSERT_EQ(r.status, 0) << label << ": " << r.err;
        EXPECT_GE(r.stop_ms, 0) << label;
        EXPECT_LT(r.stop_ms, kStopBoundMs) << label << ": the run ended " << r.stop_ms << " ms after the signal";
        EXPECT_NE(r.out.find("Waiting for clock thread to die...done.\n"), std::string::npos) << label;
        std::ifstream in(dir.file("s.json"));
        const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(state.is_object()) << label;
        EXPECT_EQ(state["flags"][100], 1) << label << ": the run never reached the endless logic";
      }
    }
  }
}
}  // namespace
