// The logic resource layout that the loader and the disassembler share, clipped to the
// resource however damaged its lengths and slots are.
#include <gtest/gtest.h>

#include <vector>

#include "logic/bytecode.h"

namespace {
TEST(LogicLayout, ClipsTheCodeAndTheMessageTableToTheResource) {
  const struct {
    const char* what;
    std::vector<uint8_t> res;
    int code_end, msg_base;
    bool has_count;
    int count, texts_start, texts_end;
  } cases[] = {
      {"empty", {}, 2, 3, false, 0, 0, 0},
      {"code length only", {0, 0}, 2, 3, false, 0, 0, 0},
      {"code past the end", {9, 0, 1, 2}, 4, 12, false, 0, 0, 0},
      {"no messages", {1, 0, 0, 0}, 3, 4, true, 0, 0, 0},
      // L = 1; N = 2; slot 0 = 9, slot 1 = 6, slot 2 = 0; the text "Hi" at base + 6.
      {"two slots", {1, 0, 0, 2, 9, 0, 6, 0, 0, 0, 'H', 'i', 0}, 3, 4, true, 2, 10, 13},
      {"slot 0 past the end", {1, 0, 0, 1, 0xFF, 0xFF, 4, 0, 'a', 0}, 3, 4, true, 1, 8, 10},
      {"slot 0 before the texts", {1, 0, 0, 1, 2, 0, 4, 0, 'a', 0}, 3, 4, true, 1, 8, 8},
      {"slot 0 outside", {1, 0, 0, 5, 9}, 3, 4, true, 5, 0, 0},
      {"slots cut off", {1, 0, 0, 5, 60, 0, 12, 0}, 3, 4, true, 5, 8, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LogicLayout lay = logic_layout(c.res.data(), int32_t(c.res.size()));
    EXPECT_EQ(lay.code_end, c.code_end);
    EXPECT_EQ(lay.msg_base, c.msg_base);
    EXPECT_EQ(lay.has_count, c.has_count);
    EXPECT_EQ(lay.msg_count, c.count);
    EXPECT_EQ(lay.texts_start, c.texts_start);
    EXPECT_EQ(lay.texts_end, c.texts_end);
    EXPECT_LE(lay.texts_end, int32_t(c.res.size()));
  }
}

TEST(LogicLayout, SlotsAndTextsOutsideTheResourceAreNotRead) {
  const std::vector<uint8_t> res = {1, 0, 0, 3, 12, 0, 8, 0, 40, 0};  // slot 3 lies outside
  const LogicLayout lay = logic_layout(res.data(), int32_t(res.size()));
  uint16_t offset = 0;
  ASSERT_TRUE(msg_slot(res.data(), lay, 1, offset));
  EXPECT_EQ(offset, 8);
  EXPECT_EQ(msg_text_pos(lay, offset), -1);  // base 4 + 8 = 12: past the 10 bytes
  ASSERT_TRUE(msg_slot(res.data(), lay, 2, offset));
  EXPECT_EQ(offset, 40);
  EXPECT_EQ(msg_text_pos(lay, 5), 9);
  EXPECT_FALSE(msg_slot(res.data(), lay, 3, offset));
}
}  // namespace
