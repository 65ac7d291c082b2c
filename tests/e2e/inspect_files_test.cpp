// The inspector reads the same game files as the interpreter when their names differ in case.
#include <gtest/gtest.h>

#include "support/run_process.h"
#include "support/test_game.h"

namespace {

// With no file of the exact name, the interpreter takes the first case-insensitive match in
// name order ("VOL.0" before "Vol.0"); the inspector must report on that file, not on
// whichever the directory listing happens to give first.
TEST(InspectFiles, CaseVariantsResolveToTheFileTheInterpreterReads) {
  TempDir dir;
  std::string game = make_game(dir, minimal_game({0x00}));
  const std::vector<uint8_t> vol = dir.read("vol.0");
  ASSERT_FALSE(vol.empty());
  dir.remove("vol.0");
  ASSERT_TRUE(dir.write("VOL.0", vol));  // the smallest name: the one that is read
  for (const char* decoy : {"VOl.0", "VoL.0", "Vol.0", "vOL.0", "vOl.0", "voL.0"})
    ASSERT_TRUE(dir.write(decoy, std::vector<uint8_t>{0x00}));

  ProcessResult r = run_process({TARNWICK_INSPECT_BIN, game, "list"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("cannot be read"), std::string::npos) << r.out;

  ProcessResult run = run_process({TARNWICK_BIN, "--headless", "--cycles", "2", game});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("window: "), std::string::npos) << run.err;  // no prompt for a file
}

}  // namespace
