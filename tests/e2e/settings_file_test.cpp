// The settings file in whole runs: a bad value or an unknown key is told with its file, line
// and key, and the run goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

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

namespace {
nlohmann::json state_of(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// Where the saves of whole runs go: ~ is the home folder, a relative folder is taken
// against the folder the program was started in (and said), and one inside the game
// directory is refused for the default folder. The game directory is never written.
TEST(SettingsFileRun, TheSaveFolderNeverLiesInTheGameDirectory) {
  TempDir dir, home, data, out;
  const std::string game = make_game(dir, minimal_game({0x00}));
  const std::string fallback = data.path() + "/tarnwick/" + std::filesystem::path(dir.path()).filename().string();
  const struct {
    std::string setting, option, expected, told;
  } cases[] = {
      {"~/saves", "", home.path() + "/saves", ""},
      {"", "~/mine", home.path() + "/mine", ""},
      {"saves", "", fallback, "the save folder " + game + "/saves is inside the game directory"},
      {"", "saves", fallback, "the save folder saves is taken as " + game + "/saves"},
      {game + "/deeper", "", fallback, "the save folder " + game + "/deeper is inside the game directory"},
  };
  ASSERT_EQ(run_process({"mkdir", "-p", home.file(".config/tarnwick")}).status, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting + c.option);
    ASSERT_TRUE(home.write(".config/tarnwick/settings.ini", c.setting.empty() ? "" : "save_dir = " + c.setting + "\n"));
    std::vector<std::string> argv{"env", "-u", "XDG_CONFIG_HOME", "-C", game, "HOME=" + home.path(),
                                  "XDG_DATA_HOME=" + data.path(), TARNWICK_BIN, "--headless", "--cycles", "2", "--state", out.file("s.json")};
    if (!c.option.empty()) argv.insert(argv.end(), {"--save-dir", c.option});
    argv.push_back(".");
    const auto before = std::distance(std::filesystem::directory_iterator(game), {});
    const ProcessResult r = run_process(argv);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(state_of(out.file("s.json"))["save_dir"], c.expected);
    if (!c.told.empty()) {
      EXPECT_NE(r.err.find("tarnwick: " + c.told), std::string::npos) << r.err;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(game), {}), before);
  }
}

// A settings file that is a pipe, a device or a folder is not read: the run starts at once
// with the defaults and says so in one line.
TEST(SettingsFileRun, ASettingsFileThatIsNoFileGivesTheDefaults) {
  TempDir dir, config;
  const std::string game = make_game(dir, minimal_game({0x00}));
  const std::string ini = config.file("tarnwick/settings.ini");
  ASSERT_EQ(run_process({"mkdir", "-p", config.file("tarnwick")}).status, 0);
  for (const std::string kind : {"fifo", "device", "folder"}) {
    SCOPED_TRACE(kind);
    std::filesystem::remove_all(ini);
    if (kind == "fifo") {
      ASSERT_EQ(mkfifo(ini.c_str(), 0644), 0);
    }
    if (kind == "device") std::filesystem::create_symlink("/dev/zero", ini);
    if (kind == "folder") std::filesystem::create_directory(ini);
    const ProcessResult r = run_process(
        {"env", "XDG_CONFIG_HOME=" + config.path(), TARNWICK_BIN, "--headless", "--cycles", "2", game});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("tarnwick: " + ini + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("; the settings are the defaults\n"), std::string::npos) << r.err;
  }
}
}  // namespace
