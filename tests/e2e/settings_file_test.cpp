// The settings file in whole runs: a bad value or an unknown key is told with its file, line
// and key, and the run goes on.
#include <gtest/gtest.h>

#include "support/run_process.h"
#include "support/test_game.h"

namespace {

TEST(SettingsFileRun, BadLinesAreToldAndTheRunGoesOn) {
  TempDir dir;
  const std::string game = make_game(dir, minimal_game({0x00}));
  TempDir config;
  const std::string ini = config.file("tarnwick/settings.ini");
  ASSERT_EQ(run_process({"mkdir", "-p", config.file("tarnwick")}).status, 0);
  ASSERT_TRUE(config.write("tarnwick/settings.ini",
                           "# window\nscale = 12\nzoom = 2\naspect = no\n[other]\nscale = 9\n"));
  const ProcessResult r = run_process(
      {"env", "XDG_CONFIG_HOME=" + config.path(), TARNWICK_BIN, "--headless", "--cycles", "2", game});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("tarnwick: " + ini + ":2: scale: must be a whole number from 1 to 8, not \"12\"; ignored\n"),
            std::string::npos) << r.err;
  EXPECT_NE(r.err.find("tarnwick: " + ini + ":3: zoom: unknown key\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(":6:"), std::string::npos) << "another game's section is not checked: " << r.err;
}

}  // namespace
