// The save folder: --save-dir first, then the data home with the game's id or folder name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/game.h"
#include "core/save_dir.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_dir.h"

namespace {
// Sets or clears an environment variable for the length of a test.
struct EnvVar {
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvVar() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(SaveDir, ChosenByOptionDataHomeIdAndFolderName) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("Quest Two"));
  const struct {
    const char* option;
    const char* xdg;
    const char* id;
    std::string expected;
  } cases[] = {
      {"/tmp/my saves", "/data", "quest", "/tmp/my saves"},
      {"", "/data", "", "/data/tarnwick/Quest_Two"},
      {"", "/data", "quest2", "/data/tarnwick/quest2"},
      {"", "/data", "../up", "/data/tarnwick/.._up"},
      {"", nullptr, "", "/home/player/.local/share/tarnwick/Quest_Two"},
      {"", "", "", "/home/player/.local/share/tarnwick/Quest_Two"},
      {"", "relative/data", "", "/home/player/.local/share/tarnwick/Quest_Two"},
  };
  EnvVar home("HOME", "/home/player");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    HeadlessPlatform platform;
    Settings s;
    s.game_dir = dir.file("Quest Two") + "/";
    s.save_dir = c.option;
    Game g(platform, s);
    g.core.game_id = c.id;
    EXPECT_EQ(save_dir_path(g), c.expected);
  }
}

// With no usable HOME or data home the folder still is an absolute path (the account's home
// folder), never one relative to where the program runs.
TEST(SaveDir, WithoutHomeStillAnAbsolutePath) {
  for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
    SCOPED_TRACE(home ? home : "(unset)");
    EnvVar h("HOME", home), xdg("XDG_DATA_HOME", nullptr);
    HeadlessPlatform platform;
    Settings s;
    s.game_dir = ".";
    Game g(platform, s);
    const std::filesystem::path dir = save_dir_path(g);
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_NE(dir.string().find("/tarnwick/"), std::string::npos) << dir;
  }
}

// A game kept where its saves would go has them beside it: the game directory is not written.
TEST(SaveDir, NeverTheGameDirectoryAndMadeWhenAFileGoesThere) {
  TempDir dir;
  const std::string game = dir.file("tarnwick/game");
  std::filesystem::create_directories(game);
  EnvVar xdg("XDG_DATA_HOME", dir.path().c_str());
  HeadlessPlatform platform;
  Settings s;
  s.game_dir = game;
  Game g(platform, s);
  EXPECT_EQ(save_dir_path(g), game + ".saves");
  EXPECT_EQ(save_file_path(g, "log.txt"), game + ".saves/log.txt");
  EXPECT_TRUE(std::filesystem::is_directory(game + ".saves"));
  EXPECT_TRUE(std::filesystem::is_empty(game));
}
// A save folder given in the settings or with --save-dir: a relative one is made absolute
// against the current folder, one that is the game directory or inside it is refused.
TEST(SaveDir, AGivenFolderIsSettledAgainstTheCurrentFolderAndTheGameDirectory) {
  TempDir dir;
  const std::string game = dir.file("game");
  std::filesystem::create_directories(game + "/sub");
  std::filesystem::create_symlink(game + "/sub", dir.file("link-into-game"));
  const std::string cwd = std::filesystem::current_path().string();
  const struct {
    std::string given, expected, note;
  } cases[] = {
      {"/tmp/elsewhere", "/tmp/elsewhere", ""},
      {dir.file("gamesaves"), dir.file("gamesaves"), ""},  // a name that only starts alike
      {"rel/saves", cwd + "/rel/saves", "the save folder rel/saves is taken as " + cwd + "/rel/saves"},
      {game, "", "is inside the game directory " + game},
      {game + "/", "", "is inside the game directory"},
      {game + "/saves", "", "is inside the game directory"},
      {game + "/sub/../x", "", "is inside the game directory"},
      {dir.file("link-into-game") + "/saves", "", "is inside the game directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    Settings s;
    s.game_dir = game;
    s.save_dir = c.given;
    std::vector<std::string> notes;
    save_dir_settle(s, notes);
    EXPECT_EQ(s.save_dir, c.expected);
    if (c.note.empty()) {
      EXPECT_TRUE(notes.empty()) << notes.front();
    } else {
      ASSERT_EQ(notes.size(), 1u);
      EXPECT_NE(notes[0].find(c.note), std::string::npos) << notes[0];
    }
  }
  // The game directory given as a relative path is found all the same.
  Settings s;
  s.game_dir = ".";
  s.save_dir = "saves";
  std::vector<std::string> notes;
  save_dir_settle(s, notes);
  EXPECT_EQ(s.save_dir, "");
  EXPECT_EQ(notes.size(), 2u);
}
}  // namespace
