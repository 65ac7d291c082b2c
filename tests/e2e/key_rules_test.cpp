// The scrambling key's rules across the programs: 1 to 64 bytes from --key or TARNWICK_KEY.
#include <gtest/gtest.h>

#include "support/run_process.h"
#include "support/test_game.h"

namespace {

// A key from the environment obeys the same length rule as --key: a run that would
// descramble with a key nobody could pass on the command line is refused before it starts,
// and so is one set but empty (it does not fall back to the project's key).
TEST(KeyRules, TooLongOrEmptyEnvironmentKeyIsRefusedByEveryProgram) {
  TempDir dir;
  std::string game = make_game(dir, minimal_game({0x00}));
  const std::string too_long = "TARNWICK_KEY=" + std::string(65, 'k');
  const std::string longest = "TARNWICK_KEY=" + std::string(64, 'k');
  struct Case {
    std::vector<std::string> argv;
    int status;
  };
  const Case cases[] = {
      {{"env", too_long, TARNWICK_BIN, "--headless", "--cycles", "1", game}, 2},
      {{"env", too_long, TARNWICK_INSPECT_BIN, game, "list"}, 2},
      {{"env", "TARNWICK_KEY=", TARNWICK_BIN, "--headless", "--cycles", "1", game}, 2},
      {{"env", "TARNWICK_KEY=", TARNWICK_INSPECT_BIN, game, "list"}, 2},
      {{"env", longest, TARNWICK_BIN, "--headless", "--cycles", "1", game}, 0},
      {{"env", longest, TARNWICK_INSPECT_BIN, game, "list"}, 0},
      // --key decides alone when given: a bad environment key does not matter then.
      {{"env", too_long, TARNWICK_BIN, "--headless", "--cycles", "1", "--key", "K", game}, 0},
  };
  for (const Case& c : cases) {
    ProcessResult r = run_process(c.argv);
    EXPECT_EQ(r.status, c.status) << c.argv[2] << ": " << r.err;
    if (c.status == 2) {
      EXPECT_NE(r.err.find("TARNWICK_KEY must be 1 to 64 bytes long"), std::string::npos) << r.err;
      EXPECT_EQ(r.out.find("initialising SDL man"), std::string::npos);
    }
  }
}

// The fixture writer refuses the keys the interpreter refuses, instead of writing a game
// that cannot be run with the key it was written with.
TEST(KeyRules, FixtureWriterRefusesAKeyTheInterpreterWouldRefuse) {
  TempDir dir;
  for (const std::string& key : {std::string(), std::string(65, 'k')}) {
    ProcessResult r = run_process({TARNWICK_FIXTURE_BIN, dir.file("game"), "--key", key});
    EXPECT_EQ(r.status, 2) << key.size() << ": " << r.err;
    EXPECT_NE(r.err.find("--key must be 1 to 64 bytes long"), std::string::npos) << r.err;
  }
  ProcessResult ok = run_process({TARNWICK_FIXTURE_BIN, dir.file("game"), "--key", std::string(64, 'k')});
  EXPECT_EQ(ok.status, 0) << ok.err;
}

}  // namespace
