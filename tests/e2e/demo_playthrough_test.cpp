// The demo game played headless from its sources: the playthrough script walks through
// every room and wins, a second one saves half-way and restores, and the states and screens
// they write on the way are checked.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "support/png_read.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

// Compiles the game from its sources and plays the playthrough script in a folder of its
// own, the run's working directory, where the script's shots and states are written.
struct DemoRun {
  TempDir dir;
  ProcessResult build, play;
  DemoRun() {
    const std::string src = std::string(TARNWICK_SOURCE_DIR) + "/games/demo";
    const std::string game = dir.file("game");
    build = run_process({TARNWICK_BUILD_BIN, src, game});
    play = run(src + "/playthrough/win.txt");
  }
  ProcessResult run(const std::string& script) const {
    return run_process({"/bin/sh", "-c",
                        "cd '" + dir.path() + "' && exec '" + TARNWICK_BIN + "' --headless --save-dir saves --script '" +
                            script + "' '" + dir.file("game") + "'"});
  }
  nlohmann::json state(const std::string& name) const {
    std::ifstream in(dir.file(name));
    return nlohmann::json::parse(in, nullptr, false);
  }
  size_t windows(const std::string& text) const {
    size_t n = 0;
    for (size_t at = play.err.find("window: " + text); at != std::string::npos;
         at = play.err.find("window: " + text, at + 1))
      ++n;
    return n;
  }
};

// One run serves every test of the program.
const DemoRun& demo_run() {
  static const DemoRun run;
  return run;
}

TEST(DemoGame, BuildsFromItsSourcesAndPlaysToTheEnd) {
  const DemoRun& run = demo_run();
  ASSERT_EQ(run.build.status, 0) << run.build.err;
  EXPECT_EQ(run.play.status, 0) << run.play.err;
}

// Room, score and game flags at each stop of the walk: 9 sound, 32 won, 35 door opened.
TEST(DemoGame, WalksThroughEveryRoomAndWins) {
  struct Stop {
    const char* file;
    int room, score;
    std::map<int, int> flags;
  };
  const Stop stops[] = {
      {"meadow.json", 1, 0, {{9, 1}, {32, 0}}},
      {"sound_off.json", 1, 0, {{9, 0}}},
      {"sound_on.json", 1, 0, {{9, 1}}},
      {"stream.json", 2, 2, {{35, 0}}},
      {"forest.json", 3, 2, {}},
      {"tower.json", 4, 4, {{35, 0}}},
      {"top.json", 5, 7, {{35, 1}, {32, 0}}},
      {"won.json", 5, 10, {{32, 1}, {35, 1}}},
  };
  const DemoRun& run = demo_run();
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.file);
    const nlohmann::json st = run.state(s.file);
    ASSERT_TRUE(st.is_object());
    EXPECT_EQ(st.at("room"), s.room);
    EXPECT_EQ(st.at("vars").at(3), s.score);
    EXPECT_EQ(st.at("vars").at(7), 10);
    EXPECT_TRUE(st.at("error").is_null());
    for (auto [flag, value] : s.flags) EXPECT_EQ(st.at("flags").at(size_t(flag)), value) << "flag " << flag;
  }
}

// The parser's answers: a synonym phrase with an ignored word answers as the word itself,
// an unknown word is named, and the rooms' own answers come before the frame's.
TEST(DemoGame, AnswersWhatIsTyped) {
  const DemoRun& run = demo_run();
  EXPECT_EQ(run.windows("A meadow of long grass"), 2u) << "LOOK and LOOK AT THE MEADOW";
  EXPECT_EQ(run.windows("I don't know the word\\n\"xyzzy\"."), 1u) << run.play.err;
  EXPECT_EQ(run.windows("There is no water here to\\nswim in."), 1u);
  EXPECT_EQ(run.windows("You pick the brass key"), 1u);
  EXPECT_EQ(run.windows("The fox sniffs at your boots."), 1u);
  EXPECT_EQ(run.windows("You take the oil flask."), 1u);
  EXPECT_EQ(run.windows("The night carts will find\\ntheir way home. You have won\\nwith 10 of 10 points."), 1u);
  EXPECT_EQ(run.windows("Nothing happens."), 0u);
}

// The title, the meadow, the help screen, the forest with its stamped oaks and the lit
// beacon, as they looked when the golden images were made.
TEST(DemoGame, ScreensLookAsTheirGoldenImages) {
  const DemoRun& run = demo_run();
  for (const char* name : {"title", "meadow", "help", "forest", "won"}) {
    SCOPED_TRACE(name);
    const PngImage golden = png_read(std::string(TARNWICK_SOURCE_DIR) + "/tests/golden/demo_" + name + ".png");
    const PngImage got = png_read(run.dir.file(std::string(name) + ".png"));
    ASSERT_EQ(golden.width, 320);
    ASSERT_EQ(golden.height, 200);
    EXPECT_EQ(got.width, golden.width);
    EXPECT_EQ(got.height, golden.height);
    EXPECT_TRUE(got.rgb == golden.rgb) << "the screen differs from tests/golden/demo_" << name << ".png";
  }
}

// The Game menu's Restart (after its question) starts again at the title with the score at
// 0; the menu opens again at Restart, and the Quit below it ends the run at the quit
// question's ENTER.
TEST(DemoGame, MenuRestartsAndQuits) {
  const DemoRun& run = demo_run();
  run.dir.write("menu.txt", std::string("wait 5\nkey SPACE\nwait 120\n"
                                        "key RIGHT\nwait 100\nkey DOWN\nwait 25\nkey RIGHT\nwait 25\n"
                                        "key UP\nwait 30\nkey UP\nwait 1\ntype get key\nkey ENTER\nwait 1\n"
                                        "key ENTER\nwait 3\nstate got.json\n"
                                        "key ESC\nwait 1\nkey DOWN\nkey DOWN\nkey ENTER\nwait 1\nkey ENTER\n"
                                        "wait 3\nstate restarted.json\nkey SPACE\nwait 120\n"
                                        "key ESC\nwait 1\nkey DOWN\nkey ENTER\nwait 1\n"
                                        "key ENTER\nwait 50\nstate not_reached.json\n"));
  const ProcessResult r = run.run(run.dir.file("menu.txt"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(run.state("got.json").at("vars").at(3), 2);
  const nlohmann::json restarted = run.state("restarted.json");
  ASSERT_TRUE(restarted.is_object()) << r.err;
  EXPECT_EQ(restarted.at("room"), 10);
  EXPECT_EQ(restarted.at("vars").at(3), 0);
  EXPECT_EQ(restarted.at("flags").at(32), 0);
  EXPECT_NE(r.err.find("window: Press ENTER to quit."), std::string::npos) << r.err;
  EXPECT_FALSE(std::ifstream(run.dir.file("not_reached.json")).good()) << "the run went on after Quit";
}

// The second script saves in the forest, fetches the flask, restores and finishes: the
// restore gives back the state and screen of the save (the clock, the cycle count and the
// last typed words move on), and the game is still won from there.
TEST(DemoGame, SavesHalfWayRestoresAndFinishes) {
  const DemoRun& run = demo_run();
  const ProcessResult r = run.run(std::string(TARNWICK_SOURCE_DIR) + "/games/demo/playthrough/save_restore.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json saved = run.state("saved.json"), changed = run.state("changed.json"),
                 restored = run.state("restored.json");
  ASSERT_TRUE(saved.is_object() && changed.is_object() && restored.is_object()) << r.err;
  EXPECT_EQ(saved.at("saves"), nlohmann::json::parse(R"([{"slot": 3, "description": "In the forest"}])"));
  EXPECT_EQ(saved.at("room"), 3);
  EXPECT_EQ(changed.at("vars").at(3), saved.at("vars").at(3).get<int>() + 2) << "the flask was taken";
  for (nlohmann::json* s : {&saved, &restored}) {
    s->erase("cycles");
    s->erase("words");
    for (int clock = 11; clock <= 14; ++clock) (*s)["vars"][clock] = 0;
  }
  EXPECT_EQ(restored, saved);
  const PngImage before = png_read(run.dir.file("saved.png")), after = png_read(run.dir.file("restored.png"));
  ASSERT_GT(before.width, 0);
  EXPECT_TRUE(before.rgb == after.rgb) << "the restored screen differs from the saved one";
  const nlohmann::json won = run.state("finished.json");
  ASSERT_TRUE(won.is_object());
  EXPECT_EQ(won.at("vars").at(3), 10);
  EXPECT_EQ(won.at("flags").at(32), 1);
}

}  // namespace
