// Fixture games written into a test's temporary directory.
#include "support/test_game.h"

#include <gtest/gtest.h>

std::string make_game(const TempDir& dir, const GameSpec& spec) {
  std::string error;
  if (!write_game(dir.path(), spec, &error)) ADD_FAILURE() << "write_game: " << error;
  return dir.path();
}

std::string script_write(const TempDir& dir, const std::string& script) {
  std::string lines;
  for (size_t at = 0, end; at < script.size(); at = end + 1) {
    end = script.find('\n', at);
    if (end == std::string::npos) end = script.size();
    const std::string line = script.substr(at, end - at);
    lines += (line.rfind("shot ", 0) == 0 ? "shot " + dir.file(line.substr(5)) : line) + "\n";
  }
  dir.write("script", lines);
  return dir.file("script");
}
