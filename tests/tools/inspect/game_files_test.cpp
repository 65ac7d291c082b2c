// The inspector reads game files through the interpreter's resource layer: the same file when
// names differ in case, no more of a huge file than the format addresses, and a clear error
// for a file that is there but cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "resource/game_files.h"
#include "support/run_process.h"
#include "support/test_game.h"

namespace {

namespace fs = std::filesystem;
const std::string kIsADirectory = std::strerror(EISDIR);
const std::string kLinkLoop = std::strerror(ELOOP);

// Replaces a game file by a symbolic link to itself: it is listed, but no open can succeed,
// whoever runs the test (root reads through chmod 000).
void make_link_loop(const TempDir& dir, const std::string& name) {
  dir.remove(name);
  fs::create_symlink(name, dir.file(name));
}

// With no file of the exact name, the interpreter takes the first case-insensitive match in
// name order ("VOL.0" before "Vol.0"); the inspector must report on that file, not on
// whichever the directory listing happens to give first.
TEST(InspectFiles, CaseVariantsResolveToTheFileTheInterpreterReads) {
  TempDir dir;
  std::string game = make_game(dir, minimal_game({0x00}));
  const std::vector<uint8_t> vol = dir.read(volume_file(0));
  ASSERT_FALSE(vol.empty());
  dir.remove(volume_file(0));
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

// A 3 GB directory file (sparse, so it costs no disk) is read no further than its 256
// entries: the listing shows the real entries at its start and nothing is allocated for
// the rest.
TEST(InspectFiles, HugeDirectoryFileIsReadOnlyAsFarAsEntriesReach) {
  TempDir dir;
  GameSpec spec = minimal_game({0x00});
  spec_put(spec, ResType::view, 2, {1, 2, 3, 4});
  const std::string game = make_game(dir, spec);
  ASSERT_EQ(::truncate(dir.file(res_dir_file(ResType::view)).c_str(), off_t(3) << 30), 0);

  // Under a 1 GiB address-space limit, reading the whole file fails at once. The address
  // sanitizer's shadow memory alone needs more than that.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the address sanitizer cannot run under an address-space limit";
#endif
#endif
  const ProcessResult r = run_process(
      {"/bin/sh", "-c", "ulimit -v 1048576 && exec \"$0\" \"$1\" list", TARNWICK_INSPECT_BIN, game});
  ASSERT_EQ(r.status, 0) << r.err;
  const size_t view2 = r.out.find("view        2  vol.0 ");
  ASSERT_NE(view2, std::string::npos) << r.out;
  EXPECT_EQ(r.out.substr(r.out.find('\n', view2) - 3, 4), "  4\n") << r.out;
  // The zero bytes after the real entries read as entries up to number 255, and no further.
  EXPECT_NE(r.out.find("view      255"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("view      256"), std::string::npos) << r.out;
}

struct UnreadableCase {
  const char* what;
  void (*make)(const TempDir& dir, const std::string& name);
  std::string why;
};

const UnreadableCase kUnreadable[] = {
    {"a directory", [](const TempDir& d, const std::string& n) { d.remove(n), fs::create_directory(d.file(n)); },
     kIsADirectory},
    {"a link to itself", make_link_loop, kLinkLoop},
};

TEST(InspectFiles, DirectoryFileThatCannotBeReadSaysWhyAndFails) {
  for (const UnreadableCase& c : kUnreadable) {
    TempDir dir;
    const std::string game = make_game(dir, minimal_game({0x00}));
    c.make(dir, res_dir_file(ResType::picture));
    const std::vector<std::vector<std::string>> commands = {
        {"list"}, {"picture", "1", "--png", dir.file("x.png")}, {"logic", "0"}};
    for (const auto& command : commands) {
      std::vector<std::string> argv = {TARNWICK_INSPECT_BIN, game};
      argv.insert(argv.end(), command.begin(), command.end());
      const ProcessResult r = run_process(argv);
      EXPECT_EQ(r.status, 1) << c.what << " " << command[0];
      EXPECT_EQ(r.err, "tarnwick-inspect: " + game + ": picdir cannot be read: " + c.why + "\n")
          << c.what << " " << command[0];
      EXPECT_EQ(r.err.find("not a game directory"), std::string::npos);
    }
  }
}

TEST(InspectFiles, DirectoryFileWithoutPermissionSaysSo) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its mode";
  TempDir dir;
  const std::string game = make_game(dir, minimal_game({0x00}));
  ASSERT_EQ(::chmod(dir.file(res_dir_file(ResType::logic)).c_str(), 0), 0);
  const ProcessResult r = run_process({TARNWICK_INSPECT_BIN, game, "list"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tarnwick-inspect: " + game + ": logdir cannot be read: " + std::strerror(EACCES) + "\n");
}

TEST(InspectFiles, VolumeThatCannotBeReadSaysWhy) {
  struct Case {
    const char* what;
    void (*make)(const TempDir& dir, const std::string& name);
    std::string problem;
  };
  const Case cases[] = {
      {"a directory", kUnreadable[0].make, "the header at 0x00000 in vol.0 cannot be read: " + kIsADirectory},
      {"a link to itself", make_link_loop, "vol.0 cannot be opened: " + kLinkLoop},
      {"a pipe", [](const TempDir& d, const std::string& n) { d.remove(n), ::mkfifo(d.file(n).c_str(), 0644); },
       "vol.0 is missing"},  // never opened: a pipe would block
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string game = make_game(dir, minimal_game({0x00}));
    c.make(dir, volume_file(0));
    const ProcessResult list = run_process({TARNWICK_INSPECT_BIN, game, "list"});
    EXPECT_EQ(list.status, 0) << c.what << list.err;
    EXPECT_NE(list.out.find("logic       0  vol.0  0x00000  cannot be read: " + c.problem + "\n"),
              std::string::npos) << c.what << "\n" << list.out;
    const ProcessResult one = run_process({TARNWICK_INSPECT_BIN, game, "logic", "0"});
    EXPECT_EQ(one.status, 1) << c.what;
    EXPECT_EQ(one.err, "tarnwick-inspect: logic 0 cannot be read: " + c.problem + "\n") << c.what;
  }
}

}  // namespace
