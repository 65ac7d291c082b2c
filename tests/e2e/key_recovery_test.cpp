// Games written under random keys run with no key given: the interpreter and the inspector
// recover the key, --show-key prints it, and the messages read right.
#include <gtest/gtest.h>

#include "resource/key_recovery.h"
#include "resource/keyed_game.h"
#include "support/run_process.h"
#include "support/test_game.h"

namespace {

// The text of the first window line, its line breaks (each in place of a space) undone.
std::string window_words(const std::string& err) {
  const size_t at = err.find("window: ");
  if (at == std::string::npos) return "";
  std::string text = err.substr(at + 8, err.find('\n', at) - at - 8);
  for (size_t p; (p = text.find("\\n")) != std::string::npos;) text.replace(p, 2, " ");
  return text;
}

TEST(KeyRecoveryRun, GamesUnderRandomKeysReadRightWithNoKeyGiven) {
  std::mt19937 rng(99);
  const std::vector<std::pair<size_t, std::vector<int>>> cases = {
      {7, {6, 6}}, {29, {20, 20, 20}}, {64, {25, 25, 25, 25}}, {48, {100}}};
  for (const auto& [length, per_logic] : cases) {
    TempDir dir;
    const std::string key = keyed::random_key(rng, length);
    std::vector<std::string> logic0;
    const std::string game = make_game(dir, keyed::game(rng, key, per_logic, &logic0));
    ProcessResult shown = run_process({"env", "-u", "TARNWICK_KEY", TARNWICK_BIN, "--show-key", game});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out.substr(0, shown.out.find('\n')), "key: " + key_shown(key)) << length;
    EXPECT_NE(shown.out.find("recovered from"), std::string::npos) << shown.out;
    ProcessResult run =
        run_process({"env", "-u", "TARNWICK_KEY", TARNWICK_BIN, "--headless", "--cycles", "2", game});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(window_words(run.err), logic0[0]) << run.err;
    ProcessResult inspect = run_process({"env", "-u", "TARNWICK_KEY", TARNWICK_INSPECT_BIN, game, "logic", "0"});
    EXPECT_EQ(inspect.status, 0) << inspect.err;
    for (const std::string& m : logic0) EXPECT_NE(inspect.out.find(m), std::string::npos) << m;
  }
}

// A given key wins over the game's own, and a game without messages gets the project's.
TEST(KeyRecoveryRun, ShowKeySaysWhereTheKeyCameFrom) {
  TempDir dir;
  const std::string game = make_game(dir, minimal_game({0x00}));
  const struct {
    std::vector<std::string> argv;
    std::string out;
  } cases[] = {
      {{"env", "-u", "TARNWICK_KEY", TARNWICK_BIN, "--show-key", game},
       "key: \"Quill Lamp9\"\nthe game has no messages to recover a key from; the project's own key\n"},
      {{"env", "-u", "TARNWICK_KEY", TARNWICK_BIN, "--show-key", "--key", "abc", game},
       "key: \"abc\"\ngiven with --key\n"},
      {{"env", "TARNWICK_KEY=xy", TARNWICK_BIN, "--show-key", game}, "key: \"xy\"\ngiven with TARNWICK_KEY\n"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = run_process(c.argv);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
}

}  // namespace
