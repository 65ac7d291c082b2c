// Scrambling with a key, and descrambling with the key of the settings.
#include <gtest/gtest.h>

#include "core/game.h"
#include "logic/logic.h"
#include "platform/headless/headless_platform.h"
#include "resource/scramble.h"
#include "writer/game_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(KeyScramble, RestartsAtKeyByteZeroAndIgnoresAnEmptyKey) {
  Bytes b = {1, 2, 3, 4, 5};
  key_scramble(b.data(), b.data() + 5, "");
  EXPECT_EQ(b, (Bytes{1, 2, 3, 4, 5}));
  // The first call ends on 'a', so a key position carried over would give the fourth byte 'b'; it
  // gets 'a' because the second call starts afresh.
  key_scramble(b.data(), b.data() + 3, "ab");
  key_scramble(b.data() + 3, b.data() + 5, "ab");
  EXPECT_EQ(b, (Bytes{1 ^ 'a', 2 ^ 'b', 3 ^ 'a', 4 ^ 'a', 5 ^ 'b'}));
}

TEST(DataDescramble, EachCallStartsAtKeyByteZeroAndWrapsAfterTheLast) {
  HeadlessPlatform platform;
  Settings s;
  s.key = "abc";
  Game g(platform, s);
  // Zero bytes turn into the key bytes applied to them, so the buffer shows the key position used
  // at each place.
  Bytes b(8, 0);
  data_descramble(g, b.data(), b.data() + 5);
  data_descramble(g, b.data() + 5, b.data() + 8);
  EXPECT_EQ(b, (Bytes{'a', 'b', 'c', 'a', 'b', 'a', 'b', 'c'}));
}

TEST(DataDescramble, UndoesTheWritersScrambling) {
  HeadlessPlatform platform;
  Game g(platform);  // the default key
  Bytes text(30);
  for (size_t i = 0; i < text.size(); ++i) text[i] = uint8_t(i * 11);
  Bytes b = text;
  // Scrambling is an XOR, so applying the same key bytes from the same start a second time
  // restores the text.
  key_scramble(b.data(), b.data() + b.size(), g.settings.key);
  EXPECT_NE(b, text);
  data_descramble(g, b.data(), b.data() + b.size());
  EXPECT_EQ(b, text);
}

TEST(DataDescramble, EmptyKeyOrEmptyRangeChangesNothing) {
  HeadlessPlatform platform;
  Settings s;
  s.key = "";
  Game g(platform, s);
  Bytes b = {1, 2, 3};
  data_descramble(g, b.data(), b.data() + 3);
  // An end before the beginning counts as an empty range; a loop that only stopped on equal
  // pointers would run past it.
  data_descramble(g, b.data() + 2, b.data() + 1);
  data_descramble(g, nullptr, nullptr);
  EXPECT_EQ(b, (Bytes{1, 2, 3}));
}

}  // namespace
