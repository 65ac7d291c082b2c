// Output files of the interpreter and the inspector: a failed write leaves the previous file
// as it was and ends with status 1; Ctrl+C and SIGTERM end a headless run as planned.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/run_process.h"
#include "fixture/fixture_game.h"
#include "support/test_game.h"

namespace {
// The names in a directory, but . and ..
std::vector<std::string> dir_names(const std::string& path) {
  std::vector<std::string> names;
  if (DIR* d = opendir(path.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs argv with files limited to 256 bytes: the fixture game's state and images are
// larger, so their writes fail part of the way (EFBIG; the signal it would raise is ignored).
ProcessResult run_small_files(const std::vector<std::string>& argv) {
  std::vector<std::string> sh{"sh", "-c", "trap '' XFSZ; exec prlimit --fsize=256 \"$@\"", "sh"};
  sh.insert(sh.end(), argv.begin(), argv.end());
  return run_process(sh);
}

bool is_char_device(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

struct OutputCase {
  std::string name;                // the file, in `out`
  std::vector<std::string> argv;   // the run that writes it
  std::string message;             // what standard error says
};

TEST(OutputFiles, FailedWriteLeavesThePreviousFileAndEndsWithStatus1) {
  TempDir dir, out;
  std::string game = make_game(dir, fixture_game_spec(kDefaultKey));
  ASSERT_TRUE(dir.write("script", "wait 3\nstate " + out.file("line.json") + "\nwait 3\n"));
  auto run = [&](std::vector<std::string> extra) {
    std::vector<std::string> argv{TARNWICK_BIN, "--headless", "--cycles", "20"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    argv.push_back(game);
    return argv;
  };
  const OutputCase cases[] = {
      {"s.json", run({"--state", out.file("s.json")}), "tarnwick: cannot write "},
      {"shot.png", run({"--screenshot", out.file("shot.png")}), "tarnwick: cannot write "},
      {"audio.wav", run({"--wav", out.file("audio.wav")}), "tarnwick: cannot write "},
      {"line.json", run({"--script", dir.file("script")}), "tarnwick: cannot write "},
      {"pic.png", {TARNWICK_INSPECT_BIN, game, "picture", "1", "--png", out.file("pic.png")},
       "tarnwick-inspect: cannot write "},
  };
  for (const OutputCase& c : cases) {
    ASSERT_TRUE(out.write(c.name, std::string("the previous file")));
    ProcessResult r = run_small_files(c.argv);
    EXPECT_EQ(r.status, 1) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.message + out.file(c.name)), std::string::npos) << c.name << ": " << r.err;
    if (c.argv[0] == TARNWICK_BIN) {  // the interpreter says why
      EXPECT_NE(r.err.find(out.file(c.name) + ": File too large\n"), std::string::npos) << c.name << ": " << r.err;
    }
    std::vector<uint8_t> kept = out.read(c.name);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "the previous file") << c.name;
    EXPECT_EQ(dir_names(out.path()), std::vector<std::string>{c.name}) << "a temporary file is left";
    out.remove(c.name);
    // Without the limit the same run replaces the file whole.
    ASSERT_TRUE(out.write(c.name, std::string("the previous file")));
    r = run_process(c.argv);
    EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
    kept = out.read(c.name);
    EXPECT_GT(kept.size(), 256u) << c.name;
    EXPECT_NE(std::string(kept.begin(), kept.end()), "the previous file") << c.name;
    EXPECT_EQ(dir_names(out.path()), std::vector<std::string>{c.name});
    out.remove(c.name);
  }
}

// A device is written in place, never replaced or removed: a full one fails the run.
TEST(OutputFiles, FullDeviceIsReportedAndLeftInPlace) {
  TempDir dir;
  std::string game = make_game(dir, fixture_game_spec(kDefaultKey));
  const std::vector<std::string> runs[] = {
      {TARNWICK_BIN, "--headless", "--cycles", "2", "--state", "/dev/full", game},
      {TARNWICK_BIN, "--headless", "--cycles", "2", "--screenshot", "/dev/full", game},
      {TARNWICK_BIN, "--headless", "--cycles", "2", "--wav", "/dev/full", game},
      {TARNWICK_INSPECT_BIN, game, "picture", "1", "--png", "/dev/full"},
  };
  for (const auto& argv : runs) {
    ProcessResult r = run_process(argv);
    EXPECT_EQ(r.status, 1) << argv[3] << ": " << r.err;
    EXPECT_NE(r.err.find("cannot write /dev/full"), std::string::npos) << r.err;
    if (argv[0] == TARNWICK_BIN) {  // the interpreter says why
      EXPECT_NE(r.err.find("cannot write /dev/full: No space left on device\n"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(is_char_device("/dev/full"));
  }
  // The state goes to a pipe or terminal the same way.
  ProcessResult r = run_process({TARNWICK_BIN, "--headless", "--cycles", "2", "--state", "/dev/stdout", game});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"cycles\": 2"), std::string::npos);
}

// A target in a folder that is not there: the run ends with status 1, saying why.
TEST(OutputFiles, ATargetThatCannotBeWrittenEndsWithStatus1) {
  TempDir dir;
  std::string game = make_game(dir, fixture_game_spec(kDefaultKey));
  const std::string target = dir.file("missing/out");
  for (const char* option : {"--state", "--screenshot", "--wav"}) {
    ProcessResult r = run_process({TARNWICK_BIN, "--headless", "--cycles", "2", option, target, game});
    EXPECT_EQ(r.status, 1) << option << ": " << r.err;
    EXPECT_NE(r.err.find("cannot write " + target + ": No such file or directory\n"), std::string::npos)
        << option << ": " << r.err;
  }
}

TEST(OutputFiles, InterruptOrTerminateEndsAHeadlessRunWithItsFilesWritten) {
  TempDir dir;
  std::string game = make_game(dir, fixture_game_spec(kDefaultKey));
  ASSERT_TRUE(dir.write("script", std::string("wait 1000000000\n")));  // runs until stopped
  for (int sig : {SIGINT, SIGTERM}) {
    dir.remove("s.json");
    dir.remove("shot.png");
    ProcessResult r = run_process_signalled(
        {TARNWICK_BIN, "--headless", "--script", dir.file("script"), "--state", dir.file("s.json"),
         "--screenshot", dir.file("shot.png"), game},
        "JUMPING TO GAME LOOP", sig);
    EXPECT_EQ(r.status, 0) << sig << ": " << r.err;
    EXPECT_NE(r.out.find("Waiting for clock thread to die...done.\n"), std::string::npos) << sig;
    std::ifstream in(dir.file("s.json"));
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object()) << sig;
    EXPECT_GT(j["cycles"].get<uint64_t>(), 0u);
    EXPECT_FALSE(dir.read("shot.png").empty()) << sig;
  }
}
}  // namespace
