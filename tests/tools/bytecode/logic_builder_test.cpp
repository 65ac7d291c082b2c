// The bytecode builder's encoding and errors.
#include <gtest/gtest.h>

#include "bytecode/logic_builder.h"

namespace {
std::vector<uint8_t> bytes(const std::vector<int>& v) { return {v.begin(), v.end()}; }

TEST(LogicBuilder, EncodesConditionsBlocksAndJumps) {
  LogicBuilder b;
  b.label("top").cmd("cmd.increment", {30});
  b.if_({not_(test("isset", {3})), any({test("equal.n", {5, 1}), said({1, 9999})})});
  b.jump("top").else_().cmd("cmd.add.to.pic", {1, 2, 3, 4, 5, 6, 7}).end_if().ret();
  EXPECT_EQ(b.code(), bytes({1, 30,                                   // 0: increment v30
                             0xFF, 0xFD, 7, 3,                        // 2: if !isset(3)
                             0xFC, 1, 5, 1, 14, 2, 1, 0, 0x0F, 0x27, 0xFC,  // (equal.n || said)
                             0xFF, 6, 0,                              // block of 6 bytes
                             0xFE, 0xE9, 0xFF,                        // 20: jump -23 to 0
                             0xFE, 8, 0,                              // 23: else: jump over 8
                             122, 1, 2, 3, 4, 5, 6, 7,                // 26: add.to.pic
                             0}));
}

TEST(LogicBuilder, ForwardJumpAndMessages) {
  LogicBuilder b;
  b.jump("end").cmd("cmd.set", {1}).label("end").ret();
  EXPECT_EQ(b.code(), bytes({0xFE, 2, 0, 12, 1, 0}));
  EXPECT_EQ(b.message("Hi"), 1);
  EXPECT_EQ(b.message_absent(), 2);
  std::vector<uint8_t> r = b.resource("");  // an empty key leaves the texts plain
  EXPECT_EQ(r, bytes({6, 0, 0xFE, 2, 0, 12, 1, 0,  // length, code
                      2, 9, 0, 6, 0, 0, 0,         // count, slot 0 (end), slots 1 and 2
                      'H', 'i', 0}));
}

TEST(LogicBuilder, RejectsWhatCannotBeEncoded) {
  EXPECT_THROW(LogicBuilder().cmd("cmd.nothing"), BuilderError);
  EXPECT_THROW(LogicBuilder().cmd("cmd.assignn", {1}), BuilderError);       // 2 arguments
  EXPECT_THROW(LogicBuilder().cmd("cmd.assignn", {1, 256}), BuilderError);  // not a byte
  EXPECT_THROW(test("isset", {}), BuilderError);
  EXPECT_THROW(test("said", {1}), BuilderError);
  EXPECT_THROW(LogicBuilder().jump("nowhere").code(), BuilderError);
  EXPECT_THROW(LogicBuilder().label("a").label("a"), BuilderError);
  EXPECT_THROW(LogicBuilder().if_({}).code(), BuilderError);  // never closed
  EXPECT_THROW(LogicBuilder().end_if(), BuilderError);
  // Names of incomplete rows work with or without their mark; other rows have no mark.
  EXPECT_EQ(LogicBuilder().cmd("cmd.unknown.170", {1}).code(), bytes({170, 1}));
  EXPECT_EQ(LogicBuilder().cmd("cmd.unknown.170 (incomplete)", {1}).code(), bytes({170, 1}));
  EXPECT_THROW(test("compare.strings (incomplete)", {1, 2}), BuilderError);
  EXPECT_THROW(LogicBuilder().cmd("cmd.set (incomplete)", {1}), BuilderError);
  EXPECT_THROW(test("isset (incomplete)", {1}), BuilderError);
  // A refused command leaves nothing behind.
  LogicBuilder b;
  EXPECT_THROW(b.cmd("cmd.assignn", {1}), BuilderError);
  EXPECT_THROW(b.cmd("cmd.assignn", {1, 300}), BuilderError);
  EXPECT_EQ(b.position(), 0u);
}
}  // namespace
