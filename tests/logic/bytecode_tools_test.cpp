// The bytecode builder's encoding and errors, and the disassembler's text.
#include <gtest/gtest.h>

#include "bytecode/disassembler.h"
#include "bytecode/logic_builder.h"

namespace {
// Checks the bytecode tools in both directions: what LogicBuilder is told is compared with the
// exact bytes it emits, and whole resources are compared with the text disassemble_logic prints
// for them. Readable listings start from a built resource, so they also rest on the builder's
// encoding, while the exact listings of damaged code start from bytes written by hand. Where texts
// are built with kKey, the same key must go to the disassembler, or the messages would not come
// back as written.
const std::string kKey = kDefaultKey;

// Each int is reduced to its low byte without a warning, so expected values must stay within 0 to
// 255: 256 would become 0.
std::vector<uint8_t> bytes(const std::vector<int>& v) { return {v.begin(), v.end()}; }

TEST(LogicBuilder, EncodesConditionsBlocksAndJumps) {
  LogicBuilder b;
  b.label("top").cmd("cmd.increment", {30});
  b.if_({not_(test("isset", {3})), any({test("equal.n", {5, 1}), said({1, 9999})})});
  // The if block's length has to include the jump that else_ adds: 3 bytes for the jump to "top"
  // and 3 for the else jump make 6. A false condition thus goes from 20 to 26, the start of the
  // else part. Jumps count from the byte after them, so 23 - 23 = 0.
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
  // Message slots count from slot 0 itself: three slots of 2 bytes put "Hi" at 6, and its 3 bytes
  // with the NUL end at 9. An absent message still takes a number and a slot, which holds 0.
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
  // A jump may name a label that comes later, so a missing one can only be known once code() is
  // called.
  EXPECT_THROW(LogicBuilder().jump("nowhere").code(), BuilderError);
  EXPECT_THROW(LogicBuilder().label("a").label("a"), BuilderError);
  EXPECT_THROW(LogicBuilder().if_({}).code(), BuilderError);  // never closed
  EXPECT_THROW(LogicBuilder().end_if(), BuilderError);
  // Names of incomplete rows work with or without their mark.
  EXPECT_EQ(LogicBuilder().cmd("cmd.shake.screen", {1}).code(), bytes({110, 1}));
  EXPECT_EQ(LogicBuilder().cmd("cmd.shake.screen (incomplete)", {1}).code(), bytes({110, 1}));
}

TEST(Disassembler, ShowsNamesConditionsLabelsAndMessages) {
  LogicBuilder b;
  b.label("top").cmd("cmd.increment", {30});
  // The whole condition is listed at its first byte, 2. Its tests and the block length take 20
  // bytes, so the next address is 22, or 0016. The else has no code of its own and appears as the
  // plain jump to L0027.
  b.if_({test("equal.n", {5, 1}), any({test("isset", {3}), not_(test("isset", {4}))}),
         said({1, 9999})});
  b.cmd("cmd.assignv", {10, 11}).jump("top");
  b.else_().cmd("cmd.add.to.pic", {1, 2, 3, 4, 5, 6, 7}).end_if();
  b.cmd("cmd.print", {1}).ret();
  b.message("Hello \"you\"\n");
  b.message_absent();
  EXPECT_EQ(disassemble_logic(b.resource(kKey), kKey),
            "logic: 42 bytes of code\n"
            "L0000:\n"
            "0000  cmd.increment(v30)\n"
            "0002  if (equal.n(v5, 1) && (isset(3) || !isset(4)) && said(1, 9999)) {\n"
            "0016    cmd.assignv(v10, v11)\n"
            "0019    jump L0000\n"
            "001c    jump L0027\n"
            "      }\n"
            "001f  cmd.add.to.pic(1, 2, 3, 4, 5, 6, 7) (incomplete)\n"
            "L0027:\n"
            "0027  cmd.print(1)\n"
            "0029  return\n"
            "messages: 2\n"
            "  1 \"Hello \\\"you\\\"\\n\"\n"
            "  2 (absent)\n");
}

TEST(Disassembler, DescribesDamagedCode) {
  // Code length 10 (the resource holds 8 bytes of it): a condition whose block runs past
  // the end, a bad command, a stray or, a jump cut off; then no message table.
  EXPECT_EQ(disassemble_logic(bytes({10, 0, 0xFF, 7, 1, 0xFF, 0x50, 0, 0xAE, 0xFC, 0xFE}), kKey),
            "logic: 10 bytes of code (only 9 of them in the resource)\n"
            "0000  if (isset(1)) {\n"
            "0006    invalid command 0xae\n"
            "0007    or (outside a condition)\n"
            "0008    jump (cut off by the end of the code)\n"
            "      } (the block runs past the end of the code)\n"
            "no message table\n");
  // The said announces two words, but only one byte of the second lies within the 12 bytes of
  // code, so just the first is shown. The byte 200 after the code is still read as the message
  // count, although only slot 0 follows it.
  EXPECT_EQ(disassemble_logic(bytes({12, 0, 0xFF, 0xFD, 0xFD, 7, 1, 0xFC, 0x13, 14, 2, 1, 0, 0xFE,
                                     200, 0, 0}),
                              kKey),
            "logic: 12 bytes of code\n"
            "0000  if (!!isset(1) && (invalid test 0x13 || said(1)) (cut off by the end of the code)\n"
            "messages: 200\n"
            "  1 to 200 (the slots lie outside the resource)\n");
  // The jump ends at 3, and 3 + 16 = 19, or 0013, lies past the code.
  EXPECT_EQ(disassemble_logic(bytes({3, 0, 0xFE, 0x10, 0}), kKey),
            "logic: 3 bytes of code\n"
            "0000  jump 0013 (outside the code)\n"
            "no message table\n");
  EXPECT_EQ(disassemble_logic(bytes({1}), kKey),
            "logic: the resource of 1 bytes has no code length\n");
}

TEST(Disassembler, NeverReadsOutsideDamagedResources) {
  LogicBuilder b;
  b.if_({any({test("isset", {1}), said({2, 3})}), test("posn", {0, 1, 2, 3, 4})});
  // This jump has no label and leads back into the arguments of posn, so even the undamaged
  // resource has a target in the middle of a condition.
  b.cmd("cmd.print", {1}).jump_offset(-10).end_if().ret();
  b.message("one");
  b.message("two");
  const std::vector<uint8_t> good = b.resource(kKey);
  // Every cut of the resource, and every byte replaced by each of a few values.
  for (size_t n = 0; n <= good.size(); ++n) {
    std::string text = disassemble_logic({good.begin(), good.begin() + long(n)}, kKey);
    EXPECT_EQ(text.rfind("logic: ", 0), 0u) << n;
  }
  // Several of these values are structure codes (if, not, or, jump) or the said test, so lengths,
  // counts and arguments turn into structure at every position. Only the prefix is compared, since
  // the rest of the text changes with the damage.
  for (size_t i = 0; i < good.size(); ++i) {
    for (int v : {0x00, 0x0E, 0x7F, 0xFC, 0xFD, 0xFE, 0xFF}) {
      std::vector<uint8_t> bad = good;
      bad[i] = uint8_t(v);
      EXPECT_EQ(disassemble_logic(bad, kKey).rfind("logic: ", 0), 0u) << i << " " << v;
    }
  }
}
}  // namespace
