// The inspector's words and objects: the vocabulary by number and the inventory items, as
// text and as JSON (game texts as Latin-1 characters), and what it says of missing files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/run_process.h"
#include "support/test_game.h"

namespace {

// Builds a small game with a known vocabulary and inventory in a temporary directory before each
// test, then runs the inspector as a separate process and compares exit status and exact output.
// SetUp puts the key "k3" into the game and inspect() passes the same key on the command line, so
// the two have to change together.
class InspectLists : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSpec spec = minimal_game({0});
    spec.key = "k3";
    // "look" and "look at" share number 12, so the listing has to gather them on one line while
    // "tree" and "the" get their own.
    spec.words = {{"look", 12}, {"look at", 12}, {"tree", 20}, {"the", 0}};
    // Room 255 is expected as "carried" in the text listing but stays the plain number 255 in
    // JSON.
    spec.items = {{"lamp", 1}, {"caf\xE9 key", 255}, {"?", 0}};
    spec.object_count = 9;
    make_game(game, spec);
  }
  ProcessResult inspect(const std::string& what, bool json) {
    std::vector<std::string> argv = {TARNWICK_INSPECT_BIN, "--key", "k3", game.path(), what};
    if (json) argv.push_back("--json");
    return run_process(argv);
  }
  TempDir game;
};

TEST_F(InspectLists, WordsByNumber) {
  ProcessResult r = inspect("words", false);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "    0: the\n   12: look, look at\n   20: tree\n");
  r = inspect("words", true);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::parse(R"([{"number": 0, "words": ["the"]},
      {"number": 12, "words": ["look", "look at"]}, {"number": 20, "words": ["tree"]}])"));
}

TEST_F(InspectLists, ItemsWithTheirRooms) {
  ProcessResult r = inspect("objects", false);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "objects 9\nitem  room     name\n   0  1        lamp\n   1  carried  caf\xE9 key\n"
                   "   2  0        ?\n");
  r = inspect("objects", true);
  ASSERT_EQ(r.status, 0) << r.err;
  // The item name's single byte 0xE9 passes unchanged into the text listing, whereas here it has
  // to arrive as the UTF-8 character é.
  EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::parse(R"({"objects": 9, "items": [
      {"num": 0, "name": "lamp", "room": 1}, {"num": 1, "name": "café key", "room": 255},
      {"num": 2, "name": "?", "room": 0}]})"));
}

TEST_F(InspectLists, MissingAndDamagedFiles) {
  game.remove("object");
  ASSERT_TRUE(game.write("words.tok", std::vector<uint8_t>(10, 0)));
  const ProcessResult objects = inspect("objects", false);
  EXPECT_EQ(objects.status, 1);
  EXPECT_EQ(objects.err, "tarnwick-inspect: " + game.path() + ": object is missing\n");
  const ProcessResult words = inspect("words", true);
  EXPECT_EQ(words.status, 1);
  EXPECT_EQ(words.err, "tarnwick-inspect: " + game.path() + ": words.tok is 10 bytes, shorter than its 52-byte letter table\n");
  EXPECT_EQ(words.out, "");
}

// words.tok as other tools leave it (a 00 after the last entry) is listed; a listing that
// cannot be written out, or a damaged vocabulary, exits 1.
TEST_F(InspectLists, WordsOfOtherLayoutsAndFailuresExitOne) {
  std::vector<uint8_t> tail = game.read("words.tok");
  tail.push_back(0);
  ASSERT_TRUE(game.write("words.tok", tail));
  const ProcessResult words = inspect("words", false);
  EXPECT_EQ(words.status, 0) << words.err;
  EXPECT_EQ(words.out, "    0: the\n   12: look, look at\n   20: tree\n");
  const ProcessResult full =
      run_process({"/bin/sh", "-c", std::string(TARNWICK_INSPECT_BIN) + " --key k3 " + game.path() + " words > /dev/full"});
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.err.find("cannot write standard output"), std::string::npos) << full.err;
  tail.resize(tail.size() - 3);  // the last entry cut off before its number
  ASSERT_TRUE(game.write("words.tok", tail));
  const ProcessResult cut = inspect("words", false);
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.out, "");
  EXPECT_EQ(cut.err, "tarnwick-inspect: " + game.path() + ": an entry of words.tok lacks its number\n");
}

}  // namespace
