// make uninstall: the files the install put there go, and so do the folders it made once
// they are empty; folders that were there before, or that hold other files, stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

TEST(Install, UninstallRemovesTheFoldersTheInstallMadeAndLeftEmpty) {
  TempDir root, stage, build;
  const std::string prefix = root.file("usr");
  fs::create_directories(prefix + "/share/applications");  // there before the install
  ASSERT_TRUE(root.write("usr/share/applications/other.desktop", std::string("another program's")));
  const char* files[] = {"bin/tarnwick", "share/tarnwick/tone50.pcm", "share/tarnwick/demo/logdir",
                         "share/applications/tarnwick.desktop", "share/doc/tarnwick/README"};
  for (const char* f : files) {
    fs::create_directories(fs::path(stage.path() + prefix + "/" + f).parent_path());
    ASSERT_TRUE(stage.write(prefix.substr(1) + "/" + f, std::string("staged")));
  }
  // The folders the staged install has and this system has not.
  const ProcessResult dirs = run_process({std::string(TARNWICK_SOURCE_DIR) + "/scripts/install-tree", "new-dirs",
                                          stage.path()});
  ASSERT_EQ(dirs.status, 0) << dirs.err;
  for (const char* made : {"/bin\n", "/share/tarnwick\n", "/share/tarnwick/demo\n", "/share/doc\n",
                           "/share/doc/tarnwick\n"})
    EXPECT_NE(dirs.out.find(prefix + made), std::string::npos) << made << " in " << dirs.out;
  for (const char* there : {"/share\n", "/share/applications\n"})
    EXPECT_EQ(dirs.out.find(prefix + there), std::string::npos) << there << " in " << dirs.out;
  // The install itself, and a file of the user's put in one of the folders it made.
  std::string manifest;
  for (const char* f : files) {
    fs::create_directories(fs::path(prefix + "/" + f).parent_path());
    ASSERT_TRUE(root.write(std::string("usr/") + f, std::string("installed")));
    manifest += prefix + "/" + f + "\n";
  }
  ASSERT_TRUE(root.write("usr/share/doc/notes.txt", std::string("the user's")));
  ASSERT_TRUE(build.write("install_manifest.txt", manifest));
  ASSERT_TRUE(build.write("install_dirs.txt", dirs.out));
  const ProcessResult r = run_process({"make", "-s", "-C", TARNWICK_SOURCE_DIR, "uninstall", "BUILD=" + build.path()});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  for (const char* f : files) EXPECT_FALSE(fs::exists(prefix + "/" + f)) << f;
  for (const char* gone : {"/bin", "/share/tarnwick", "/share/doc/tarnwick"})
    EXPECT_FALSE(fs::exists(prefix + gone)) << gone;
  for (const char* kept : {"/share/applications/other.desktop", "/share/doc/notes.txt"})
    EXPECT_TRUE(fs::exists(prefix + kept)) << kept;
  EXPECT_FALSE(fs::exists(build.file("install_manifest.txt")));
}
}  // namespace

namespace {
// A file manager offers the program for a folder only when the entry lists the folder type,
// and hands the folder over as a local path (%f), the one argument the program takes.
TEST(Install, TheDesktopEntryOpensAGameFolder) {
  std::ifstream in(std::string(TARNWICK_SOURCE_DIR) + "/tarnwick.desktop");
  std::map<std::string, std::string> keys;
  for (std::string line; std::getline(in, line);)
    if (const size_t eq = line.find('='); eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys["Type"], "Application");
  EXPECT_EQ(keys["Exec"], "tarnwick %f");
  const std::string types = ";" + keys["MimeType"];
  EXPECT_NE(types.find(";inode/directory;"), std::string::npos) << keys["MimeType"];
}
}  // namespace
