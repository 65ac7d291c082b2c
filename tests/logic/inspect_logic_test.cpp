// The inspector's `logic N` prints the disassembly of the logic in the game directory.
#include <gtest/gtest.h>
#include <cstdio>

#include "bytecode/disassembler.h"
#include "bytecode/logic_builder.h"
#include "support/fixture_game.h"

namespace {
// Runs the command through the shell and collects its standard output until end of file. If popen
// fails, status keeps the caller's value and the result is empty.
std::string run_output(const std::string& command, int& status) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // pclose waits for the child and gives its wait status, which is 0 only for a normal exit with
  // code 0.
  status = pclose(p);
  return out;
}

TEST(InspectLogic, PrintsTheDisassembly) {
  TempDir dir;
  GameSpec spec = minimal_game({0});
  LogicBuilder b;
  b.if_({said({1, 2})}).cmd("cmd.print", {1}).end_if().ret();
  b.message("You see a lamp.");
  spec_put(spec, ResType::logic, 5, b.resource("Other key!!"));
  spec.key = "Other key!!";
  make_game(dir, spec);
  // Stays -1 if the command can't be started, so the check for 0 fails.
  int status = -1;
  std::string out = run_output(std::string(TARNWICK_INSPECT_BIN) + " --key 'Other key!!' " +
                                   dir.path() + " logic 5 2>&1",
                               status);
  EXPECT_EQ(status, 0) << out;
  // Since 2>&1 merges both streams, a stray warning would also break this exact match.
  EXPECT_EQ(out, disassemble_logic(b.resource("Other key!!"), "Other key!!"));
  EXPECT_NE(out.find("\"You see a lamp.\""), std::string::npos) << out;
  out = run_output(std::string(TARNWICK_INSPECT_BIN) + " " + dir.path() + " logic 9 2>&1", status);
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("logic 9 not found"), std::string::npos) << out;
}
}  // namespace
