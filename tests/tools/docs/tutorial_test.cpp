// docs/tutorial.md run step by step: its files written where it says, its commands run in
// order in one folder, and the states it shows compared with the ones the runs wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/run_process.h"
#include "support/temp_dir.h"
#include "tools/docs/doc_text.h"

namespace {
namespace fs = std::filesystem;

struct Fence {
  std::vector<std::string> info;  // the words after ```
  std::string body;
};

std::vector<Fence> fences(const std::string& doc) {
  std::vector<Fence> out;
  for (size_t at = doc.find("\n```"); at != std::string::npos; at = doc.find("\n```", at)) {
    const size_t info_end = doc.find('\n', at + 1);
    std::istringstream words(doc.substr(at + 4, info_end - at - 4));
    Fence f;
    for (std::string w; words >> w;) f.info.push_back(w);
    const size_t end = doc.find("\n```", info_end);
    f.body = doc.substr(info_end + 1, end + 1 - (info_end + 1));
    out.push_back(f);
    at = end + 4;
  }
  return out;
}

// Every member of `want` is in `got` with the same value; an object stands for an array
// when its keys are the indices to compare.
void expect_within(const nlohmann::json& want, const nlohmann::json& got, const std::string& where) {
  if (!want.is_object()) {
    EXPECT_EQ(want, got) << where;
    return;
  }
  for (const auto& [key, value] : want.items()) {
    if (got.is_array()) {
      const size_t k = std::stoul(key);
      ASSERT_LT(k, got.size()) << where << "[" << key << "]";
      expect_within(value, got[k], where + "[" + key + "]");
    } else {
      ASSERT_TRUE(got.contains(key)) << where << "." << key;
      expect_within(value, got[key], where + "." + key);
    }
  }
}

// Runs one command line of the tutorial in the current folder: mkdir -p, or a program of
// the project by its name.
void run_line(const std::string& line) {
  std::istringstream words(line);
  std::vector<std::string> argv;
  for (std::string w; words >> w;) argv.push_back(w);
  if (argv.empty() || argv[0] == "#") return;
  if (argv[0] == "mkdir") {
    ASSERT_GE(argv.size(), 3u);
    ASSERT_EQ(argv[1], "-p");
    for (size_t k = 2; k < argv.size(); ++k) fs::create_directories(argv[k]);
    return;
  }
  ASSERT_TRUE(argv[0] == "tarnwick-build" || argv[0] == "tarnwick") << line;
  argv[0] = argv[0] == "tarnwick" ? TARNWICK_BIN : TARNWICK_BUILD_BIN;
  const ProcessResult r = run_process(argv);
  ASSERT_EQ(r.status, 0) << line << "\n" << r.err;
  EXPECT_EQ(r.err.find("warning"), std::string::npos) << line << "\n" << r.err;
}

TEST(Tutorial, EveryStepRunsAsWritten) {
  const std::string doc = source_text("docs/tutorial.md");
  ASSERT_FALSE(doc.empty()) << "docs/tutorial.md is missing";
  TempDir dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  int files = 0, commands = 0, states = 0;
  for (const Fence& f : fences(doc)) {
    if (f.info.size() == 2) {  // ```LANG PATH: a file to write
      std::ofstream(f.info[1], std::ios::binary) << f.body;
      ASSERT_TRUE(fs::exists(f.info[1])) << f.info[1];
      ++files;
    } else if (f.info.size() == 1 && f.info[0] == "sh") {
      std::istringstream lines(f.body);
      for (std::string line; std::getline(lines, line);) {
        run_line(line);
        if (HasFatalFailure()) break;
        ++commands;
      }
    } else if (f.info.size() == 3 && f.info[1] == "expect") {  // ```json expect FILE
      const nlohmann::json want = nlohmann::json::parse(f.body);
      std::ifstream in(f.info[2]);
      ASSERT_TRUE(in) << f.info[2] << " was not written";
      expect_within(want, nlohmann::json::parse(in), f.info[2]);
      ++states;
    }
    if (HasFatalFailure()) break;
  }
  fs::current_path(before);
  // a tutorial cut short would pass with nothing run: it builds, plays and checks the game
  EXPECT_GT(files, 0);
  EXPECT_GT(commands, 0);
  EXPECT_GT(states, 0);
}
}  // namespace
