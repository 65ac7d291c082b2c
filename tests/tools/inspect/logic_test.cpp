// The inspector's `logic N` prints the disassembly of the logic in the game directory.
#include <gtest/gtest.h>

#include "bytecode/disassembler.h"
#include "bytecode/logic_builder.h"
#include "support/run_process.h"
#include "support/test_game.h"

namespace {
// Stores a logic built in memory as number 5 of a game, then expects the inspector to print just
// what disassemble_logic gives for the same bytes and key. A second run asks for a logic the game
// lacks.
TEST(InspectLogic, PrintsTheDisassembly) {
  TempDir dir;
  GameSpec spec = minimal_game({0});
  LogicBuilder b;
  b.if_({said({1, 2})}).cmd("cmd.print", {1}).end_if().ret();
  b.message("You see a lamp.");
  spec_put(spec, ResType::logic, 5, b.resource("Other key!!"));
  spec.key = "Other key!!";
  make_game(dir, spec);
  ProcessResult r = run_process({TARNWICK_INSPECT_BIN, "--key", "Other key!!", dir.path(), "logic", "5"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Joining both streams makes stray text on standard error fail the comparison too.
  EXPECT_EQ(r.out + r.err, disassemble_logic(b.resource("Other key!!"), "Other key!!"));
  EXPECT_NE(r.out.find("\"You see a lamp.\""), std::string::npos) << r.out;
  r = run_process({TARNWICK_INSPECT_BIN, dir.path(), "logic", "9"});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("logic 9 not found"), std::string::npos) << r.err;
}
}  // namespace
