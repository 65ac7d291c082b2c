// The settings file: its keys, a game's own section over them, and what a bad line does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include <tuple>

#include "core/settings_file.h"
#include "support/temp_dir.h"

namespace {

// Writes small settings files into a temporary folder, applies them to a fresh Settings under a
// game name, and checks both the fields and the list of problems. Problems come back as text, so a
// bad line or file is seen there while the fields keep their earlier values. A fresh Settings has
// scale 0, which no accepted line can give, so 0 shows that no scale was taken. Two tests work on
// environment variables instead, which the whole process shares, and so note the old value first.
TEST(SettingsFile, KeysThenTheGamesSectionOverThem) {
  TempDir dir;
  ASSERT_TRUE(dir.write("settings.ini",
                        "; comment\nscale = 3\naspect = off\nfullscreen=yes\nsound = chip\n"
                        "save_dir = /tmp/saves\n\n[quest]\nscale = 5\naspect = true\n"
                        "[other]\nscale = 7\nsound = sample\n"));
  Settings s;
  std::vector<std::string> problems;
  // The name "quest" picks the section: scale goes from 3 to 5 and aspect from off to on, while
  // the keys it leaves out keep their values from the top. The [other] section must not count, or
  // sound would end as sample.
  settings_file_apply(dir.file("settings.ini"), "quest", s, problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(s.scale, 5);
  EXPECT_TRUE(s.aspect);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_EQ(s.sound_mode, SoundMode::chip);
  EXPECT_EQ(s.save_dir, "/tmp/saves");
}

// sound = off opens no device; a game's own section may turn the sound back on.
TEST(SettingsFile, SoundOffAndBackOnForOneGame) {
  TempDir dir;
  ASSERT_TRUE(dir.write("settings.ini", "sound = off\n[loud]\nsound = chip\n"));
  // No section is named quiet, so that game keeps the sound off and the default mode; for loud,
  // choosing chip must also clear sound_off.
  for (const auto& [game, off, mode] : {std::tuple{"quiet", true, SoundMode::sample},
                                        std::tuple{"loud", false, SoundMode::chip}}) {
    Settings s;
    std::vector<std::string> problems;
    settings_file_apply(dir.file("settings.ini"), game, s, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(s.sound_off, off) << game;
    EXPECT_EQ(s.sound_mode, mode) << game;
  }
}

// A # after a space starts a comment at the end of a line, as in the example the README
// gives; a # inside a value (a folder name) is kept.
TEST(SettingsFile, CommentsAtTheEndOfALineAreLeftOut) {
  TempDir dir;
  ASSERT_TRUE(dir.write("settings.ini",
                        "scale = 3            # 1 to 8\naspect = yes\t# yes/no\nsave_dir = /tmp/a#b\n"
                        "[quest]             # this game only\nfullscreen = yes # there\n"));
  Settings s;
  std::vector<std::string> problems;
  settings_file_apply(dir.file("settings.ini"), "quest", s, problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(s.scale, 3);
  EXPECT_TRUE(s.aspect);
  EXPECT_EQ(s.save_dir, "/tmp/a#b");
  EXPECT_TRUE(s.fullscreen);
}

TEST(SettingsFile, BadLinesAreToldAndKeepWhatWasThere) {
  TempDir dir;
  const struct {
    std::string line, problem;
  } cases[] = {
      {"scale = 0", "2: scale: must be a whole number from 1 to 8, not \"0\"; ignored"},
      {"scale = 33", "2: scale: must be a whole number from 1 to 8, not \"33\"; ignored"},
      {"aspect = maybe", "2: aspect: must be yes or no, not \"maybe\"; ignored"},
      {"sound = loud", "2: sound: must be sample, chip or off, not \"loud\"; ignored"},
      {"save_dir =", "2: save_dir: must name a folder, not \"\"; ignored"},
      {"colour = red", "2: colour: unknown key"},
      {"just words", "2: just words: not a key = value line"},
      {"[broken", "2: [broken: a section name ends with ]"},
  };
  for (const auto& c : cases) {
    // The comment line in front puts the tested line second, which is why each expected problem
    // starts with 2.
    ASSERT_TRUE(dir.write("settings.ini", "# first\n" + c.line + "\n"));
    Settings s;
    std::vector<std::string> problems;
    settings_file_apply(dir.file("settings.ini"), "game", s, problems);
    // An assertion that ends the test, since problems[0] is read next.
    ASSERT_EQ(problems.size(), 1u) << c.line;
    EXPECT_EQ(problems[0], dir.file("settings.ini") + ":" + c.problem);
    EXPECT_EQ(s.scale, 0);
    EXPECT_TRUE(s.aspect);
    EXPECT_EQ(s.sound_mode, SoundMode::sample);
  }
  Settings s;
  std::vector<std::string> problems;
  // A file that does not exist is no problem at all, unlike one that exists but cannot be used.
  settings_file_apply(dir.file("missing.ini"), "game", s, problems);
  EXPECT_TRUE(problems.empty());
}

TEST(SettingsFile, PathFollowsTheConfigHome) {
  const char* old_config = std::getenv("XDG_CONFIG_HOME");
  // Copied, because a later setenv may overwrite the text that getenv points to.
  const std::string saved = old_config ? old_config : "";
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(settings_file_path(), "/cfg/tarnwick/settings.ini");
  unsetenv("XDG_CONFIG_HOME");
  // Makes sure HOME is set, as the next line builds a string from it and a null pointer would not
  // do.
  setenv("HOME", getenv("HOME") ? getenv("HOME") : "/home/x", 1);
  EXPECT_EQ(settings_file_path(), std::string(getenv("HOME")) + "/.config/tarnwick/settings.ini");
  if (old_config) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

}  // namespace

namespace {
// Only a regular file of at most 64 KiB is read: anything else is one problem and the
// defaults, even when it holds good lines (a pipe would block, /dev/zero never ends).
TEST(SettingsFile, OnlyASmallRegularFileIsRead) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("fifo.ini").c_str(), 0644), 0);
  std::filesystem::create_directories(dir.file("folder.ini"));
  // The target is never created, so the link leads nowhere.
  std::filesystem::create_symlink(dir.file("nothing.ini"), dir.file("broken.ini"));
  // A good line comes first, so that scale staying 0 below proves the file was refused whole and
  // not read up to the limit.
  std::string large = "scale = 3\n";
  while (large.size() <= 64 * 1024) large += "# a comment line to make the file large\n";
  ASSERT_TRUE(dir.write("large.ini", large));
  const struct {
    std::string path, why;
  } cases[] = {
      {dir.file("fifo.ini"), "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {dir.file("folder.ini"), "a folder, not a file"},
      {dir.file("broken.ini"), "a link to nothing"},
      {dir.file("large.ini"), "larger than 64 KiB"},
  };
  for (const auto& c : cases) {
    Settings s;
    std::vector<std::string> problems;
    settings_file_apply(c.path, "game", s, problems);
    ASSERT_EQ(problems.size(), 1u) << c.path;
    EXPECT_EQ(problems[0], c.path + ": " + c.why + "; the settings are the defaults");
    EXPECT_EQ(s.scale, 0) << c.path;
  }
  // At the limit it is still read.
  large.resize(64 * 1024);
  // The loop stopped at 10 + 1639 * 40 = 65,570 bytes, so the cut to 65,536 falls inside the last
  // comment line; this ends that line properly.
  large.back() = '\n';
  ASSERT_TRUE(dir.write("large.ini", large));
  Settings s;
  std::vector<std::string> problems;
  settings_file_apply(dir.file("large.ini"), "game", s, problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(s.scale, 3);
}

TEST(SettingsFile, AByteOrderMarkAtTheStartIsSkipped) {
  TempDir dir;
  // The three bytes are the UTF-8 mark. The last escape ends before the s only because s is no hex
  // digit; a key starting with a to f would need the string split there.
  ASSERT_TRUE(dir.write("settings.ini", "\xEF\xBB\xBFscale = 4\nfullscreen = yes\n"));
  Settings s;
  std::vector<std::string> problems;
  settings_file_apply(dir.file("settings.ini"), "game", s, problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(s.scale, 4);
  EXPECT_TRUE(s.fullscreen);
}

// A leading ~ is the home folder; a ~ anywhere else, or one that names another account,
// stays as written.
TEST(SettingsFile, ATildeAtTheStartOfAFolderIsTheHomeFolder) {
  const char* old_home = std::getenv("HOME");
  const std::string saved = old_home ? old_home : "";
  setenv("HOME", "/home/player", 1);
  const struct {
    const char* value;
    const char* expected;
  } cases[] = {
      {"~/saves", "/home/player/saves"}, {"~", "/home/player"},     {"~/", "/home/player/"},
      {"~other/saves", "~other/saves"},  {"saves/~/x", "saves/~/x"}, {"/abs/~", "/abs/~"},
  };
  TempDir dir;
  // Each value goes through the file and straight through home_expanded, and both must agree. A
  // lone ~ gains no slash, while ~/ keeps its own.
  for (const auto& c : cases) {
    ASSERT_TRUE(dir.write("settings.ini", std::string("save_dir = ") + c.value + "\n"));
    Settings s;
    std::vector<std::string> problems;
    settings_file_apply(dir.file("settings.ini"), "game", s, problems);
    EXPECT_EQ(s.save_dir, c.expected) << c.value;
    EXPECT_EQ(home_expanded(c.value), c.expected);
  }
  if (old_home) setenv("HOME", saved.c_str(), 1);
}
}  // namespace
