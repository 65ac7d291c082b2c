// The scrambling key recovered from a game's message ends and texts, for keys of every
// length, few and many messages, and games that give no key.
#include <gtest/gtest.h>

#include "resource/key_recovery.h"
#include "resource/keyed_game.h"
#include "support/test_game.h"

namespace {

struct Case {
  size_t key_length;
  std::vector<int> per_logic;  // messages in each logic
};

// Random keys of lengths 1 to 64; a long key needs many message ends to pin it down.
TEST(KeyRecovery, FindsTheKeyAGameWasWrittenWith) {
  const Case cases[] = {
      {1, {3}},
      {2, {2, 2}},
      {5, {4, 3, 5}},
      {11, {10, 10, 10}},
      {16, {6, 8, 7, 9}},
      {23, {15, 20, 15}},
      {37, {25, 25, 25, 25}},
      {50, {30, 30, 30, 30}},
      {64, {12, 14, 10, 12, 14, 10, 12, 14, 10, 12}},  // about a hundred
      {64, {110}},                                      // every message in one logic
      {40, {90}},
  };
  std::mt19937 rng(20240611);
  for (const Case& c : cases) {
    TempDir dir;
    const std::string key = keyed::random_key(rng, c.key_length);
    const std::string game = make_game(dir, keyed::game(rng, key, c.per_logic));
    const KeyRecovery r = key_recover(game);
    ASSERT_EQ(r.outcome, KeyRecovery::Outcome::recovered) << "key length " << c.key_length;
    EXPECT_EQ(key_shown(r.key), key_shown(key)) << "key length " << c.key_length;
    EXPECT_EQ(r.logics, int(c.per_logic.size()));
    EXPECT_EQ(r.from_ends + r.from_texts, int(c.key_length));
  }
}

// The project's own key is kept for a game its tools wrote, however few its messages are:
// one message alone could be read under many keys.
TEST(KeyRecovery, KeepsTheProjectsOwnKeyWhenEveryEndAgrees) {
  std::mt19937 rng(7);
  for (const std::vector<int>& per_logic : {std::vector<int>{1}, std::vector<int>{2, 1}, std::vector<int>{30, 30}}) {
    TempDir dir;
    const KeyRecovery r = key_recover(make_game(dir, keyed::game(rng, kDefaultKey, per_logic)));
    ASSERT_EQ(r.outcome, KeyRecovery::Outcome::recovered);
    EXPECT_EQ(r.key, kDefaultKey);
    EXPECT_TRUE(r.own_key);
  }
}

// One short message under another key cannot fix a key: no guess is made.
TEST(KeyRecovery, MakesNoGuessFromTooLittleText) {
  std::mt19937 rng(11);
  TempDir dir;
  const KeyRecovery r = key_recover(make_game(dir, keyed::game(rng, "k3y!Qz", {1})));
  EXPECT_NE(r.outcome, KeyRecovery::Outcome::recovered) << key_shown(r.key);
  std::string key, how;
  ASSERT_EQ(key_choose_for_game(nullptr, dir.path(), key, how), "");
  EXPECT_EQ(key, kDefaultKey);
}

TEST(KeyRecovery, GamesWithoutMessagesOrWithoutAConsistentLengthGiveNoKey) {
  TempDir dir;
  const KeyRecovery none = key_recover(make_game(dir, minimal_game({0x00})));
  EXPECT_EQ(none.outcome, KeyRecovery::Outcome::no_messages);
  EXPECT_EQ(key_recover(dir.file("nowhere")).outcome, KeyRecovery::Outcome::no_messages);
  // A NUL claimed at every position, each a different byte: every length meets two ends
  // (0 and the length itself) that disagree.
  ScrambledTexts t;
  for (int i = 0; i <= kKeyLengthMax; ++i) {
    t.bytes.push_back(uint8_t(i + 1));
    t.ends.push_back(i);
  }
  const KeyRecovery r = key_recover_texts({t});
  EXPECT_EQ(r.outcome, KeyRecovery::Outcome::no_length);
  EXPECT_NE(key_recovery_text(r).find("no key of 1 to 64 bytes agrees"), std::string::npos);
}

// Damaged message tables: slots outside the resource or inside the slot table give no ends
// and no reads outside it.
TEST(KeyRecovery, DamagedTablesAreReadInsideTheResource) {
  const std::vector<std::vector<uint8_t>> logics = {
      {},
      {0x01},
      {0xFF, 0xFF, 0x00},                          // code length past the end
      {0x01, 0x00, 0x00, 0x03, 0xFF, 0x7F},        // three messages, slot 0 far outside
      {0x01, 0x00, 0x00, 0x01, 0x07, 0x00, 0x02, 0x00, 0x41, 0x00},  // a slot inside the table
  };
  for (const auto& logic : logics) {
    const ScrambledTexts t = logic_scrambled_texts(logic);
    for (int32_t end : t.ends) EXPECT_LT(size_t(end), t.bytes.size());
    EXPECT_LE(t.bytes.size(), logic.size());
  }
}

TEST(KeyRecovery, KeysAreShownAsOneLineOfText) {
  EXPECT_EQ(key_shown("Ab 9"), "\"Ab 9\"");
  EXPECT_EQ(key_shown(std::string("\"\\\x00\xFF", 4)), "\"\\\"\\\\\\x00\\xFF\"");
}

}  // namespace
