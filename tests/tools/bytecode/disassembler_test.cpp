// The disassembler's text of good and damaged logic resources.
#include <gtest/gtest.h>

#include "bytecode/disassembler.h"
#include "bytecode/logic_builder.h"

namespace {
// The builder and the disassembler must get the same key, or the message texts would not come back
// as written.
const std::string kKey = kDefaultKey;

std::vector<uint8_t> bytes(const std::vector<int>& v) { return {v.begin(), v.end()}; }

// The offsets can be checked by size: the condition starts at 0002 and takes 20 bytes with its
// block length, so the block starts at 0016. An else has no form of its own in the code; it shows
// as the jump at 001c that ends the block and skips to L0027. Only jump targets get a label line.
// An absent message still takes its number.
TEST(Disassembler, ShowsNamesConditionsLabelsAndMessages) {
  LogicBuilder b;
  b.label("top").cmd("cmd.increment", {30});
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
            "001f  cmd.add.to.pic(1, 2, 3, 4, 5, 6, 7)\n"
            "L0027:\n"
            "0027  cmd.print(1)\n"
            "0029  return\n"
            "messages: 2\n"
            "  1 \"Hello \\\"you\\\"\\n\"\n"
            "  2 (absent)\n");
}

// Arguments are shown as variables where the row's mask marks them, whatever the handler
// is; the incomplete mark comes from the row.
TEST(Disassembler, ShowsVariablesByTheMask) {
  LogicBuilder b;
  b.if_({test("equal.v", {1, 2}), test("obj.in.room", {3, 4})});
  b.cmd("cmd.put", {3, 5}).cmd("cmd.put.v", {1, 2}).cmd("cmd.move.obj.v", {1, 2, 3, 4, 5});
  b.cmd("cmd.unknown.170", {6}).end_if().ret();
  EXPECT_EQ(disassemble_logic(b.resource(kKey), kKey),
            "logic: 25 bytes of code\n"
            "0000  if (equal.v(v1, v2) && obj.in.room(3, v4)) {\n"
            "000a    cmd.put(3, v5)\n"
            "000d    cmd.put.v(v1, v2)\n"
            "0010    cmd.move.obj.v(1, v2, v3, v4, 5)\n"
            "0016    cmd.unknown.170(6) (incomplete)\n"
            "      }\n"
            "0018  return\n"
            "messages: 0\n");
}

// The first resource has 11 bytes, two of length and nine of code. Its block length of 0x50
// reaches far past the end, yet the commands that are there are still listed one by one.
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
  // An invalid test is taken as one byte, so the 14 after 0x13 is read as said. That asks for two
  // words but only one is whole, and just that one is shown. The 200 missing slots share a single
  // line.
  EXPECT_EQ(disassemble_logic(bytes({12, 0, 0xFF, 0xFD, 0xFD, 7, 1, 0xFC, 0x13, 14, 2, 1, 0, 0xFE,
                                     200, 0, 0}),
                              kKey),
            "logic: 12 bytes of code\n"
            "0000  if (!!isset(1) && (invalid test 0x13 || said(1)) (cut off by the end of the code)\n"
            "messages: 200\n"
            "  1 to 200 (the slots lie outside the resource)\n");
  // The offset counts from the end of the jump: 0003 + 0x10 = 0013. The target is outside the
  // code, so it gets no label.
  EXPECT_EQ(disassemble_logic(bytes({3, 0, 0xFE, 0x10, 0}), kKey),
            "logic: 3 bytes of code\n"
            "0000  jump 0013 (outside the code)\n"
            "no message table\n");
  EXPECT_EQ(disassemble_logic(bytes({1}), kKey),
            "logic: the resource of 1 bytes has no code length\n");
}

// The checks only ask that some text comes back with its usual start. A read outside the data
// shows up as a crash or in a build with a memory checker.
TEST(Disassembler, NeverReadsOutsideDamagedResources) {
  LogicBuilder b;
  b.if_({any({test("isset", {1}), said({2, 3})}), test("posn", {0, 1, 2, 3, 4})});
  b.cmd("cmd.print", {1}).jump_offset(-10).end_if().ret();
  b.message("one");
  b.message("two");
  const std::vector<uint8_t> good = b.resource(kKey);
  // Every cut of the resource, and every byte replaced by each of a few values.
  for (size_t n = 0; n <= good.size(); ++n) {
    // The shortened copy is a vector of exactly n bytes, so a read past the cut also leaves its
    // memory.
    std::string text = disassemble_logic({good.begin(), good.begin() + long(n)}, kKey);
    EXPECT_EQ(text.rfind("logic: ", 0), 0u) << n;
  }
  for (size_t i = 0; i < good.size(); ++i) {
    // Most of these values change how the following bytes are read: 0x0E is said with its own word
    // count, 0xFC to 0xFF are or, not, jump and the condition mark. The positions include the code
    // length and the message table.
    for (int v : {0x00, 0x0E, 0x7F, 0xFC, 0xFD, 0xFE, 0xFF}) {
      std::vector<uint8_t> bad = good;
      bad[i] = uint8_t(v);
      EXPECT_EQ(disassemble_logic(bad, kKey).rfind("logic: ", 0), 0u) << i << " " << v;
    }
  }
}
}  // namespace
