// The decoder's instructions for the decompiler: which bytes make one instruction, and
// which if-headers stay raw bytes with decoding going on after them.
#include <gtest/gtest.h>

#include "bytecode/logic_decode.h"

namespace {
// "kind pos+size" for each instruction, comma-separated.
std::string layout(const std::vector<int>& bytes) {
  static const char* const kNames[] = {"command", "end", "jump", "if", "raw"};
  std::string out;
  for (const Instruction& in : logic_decode({bytes.begin(), bytes.end()}))
    out += (out.empty() ? "" : ", ") + std::string(kNames[int(in.kind)]) + " " +
           std::to_string(in.pos) + "+" + std::to_string(in.size);
  return out;
}

TEST(LogicDecode, CutsTheCodeIntoInstructions) {
  const struct {
    const char* what;
    std::vector<int> code;
    const char* layout;
  } cases[] = {
      {"command, jump, end", {3, 1, 2, 0xFE, 0, 0, 0}, "command 0+3, jump 3+3, end 6+1"},
      {"a written if and its block", {0xFF, 7, 1, 0xFF, 2, 0, 12, 5}, "if 0+6, command 6+2"},
      {"or-group with said", {0xFF, 0xFC, 7, 1, 14, 1, 9, 0, 0xFC, 0xFF, 0, 0}, "if 0+12"},
      {"bad command code, stray or and not", {0xAE, 0xFC, 0xFD}, "raw 0+1, raw 1+1, raw 2+1"},
      {"double negation: the header raw, its block plain", {0xFF, 0xFD, 0xFD, 7, 1, 0xFF, 2, 0, 12, 5},
       "raw 0+8, command 8+2"},
      {"or-group of one test", {0xFF, 0xFC, 7, 1, 0xFC, 0xFF, 0, 0}, "raw 0+8"},
      {"empty condition", {0xFF, 0xFF, 0, 0, 0}, "raw 0+4, end 4+1"},
      // What follows a bad test code is decoded as instructions, even where the condition
      // read on from it would run to the end of the code.
      {"bad test code", {0xFF, 0x13, 12, 5, 0xFF}, "raw 0+2, command 2+2, raw 4+1"},
      {"bad test code after a written test", {0xFF, 7, 1, 0x13, 0}, "raw 0+4, end 4+1"},
      {"said cut off", {0xFF, 14, 3, 1, 0}, "raw 0+5"},
      {"block length cut off", {0xFF, 7, 1, 0xFF, 3}, "raw 0+5"},
      {"command cut off", {12}, "raw 0+1"},
      {"jump cut off", {0, 0xFE, 1}, "end 0+1, raw 1+2"},
  };
  for (const auto& c : cases) EXPECT_EQ(layout(c.code), c.layout) << c.what;
}
}  // namespace
