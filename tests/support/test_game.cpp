// Fixture games written into a test's temporary directory.
#include "support/test_game.h"

#include <gtest/gtest.h>

// Prepares what a test's game run needs: the game directory, logic code that spreads commands over
// successive runs, and a script file whose shots land in the test's own directory.
std::string make_game(const TempDir& dir, const GameSpec& spec) {
  std::string error;
  if (!write_game(dir.path(), spec, &error)) ADD_FAILURE() << "write_game: " << error;
  return dir.path();
}

LogicBuilder& phases_add(LogicBuilder& b, const std::vector<Phase>& phases) {
  b.cmd("cmd.increment", {60});
  for (size_t p = 0; p < phases.size(); ++p) {
    // The counter goes up before the comparisons, so from 0 the first run meets phase 0 at 1; past
    // the last phase no block matches.
    b.if_({test("equal.n", {60, int(p + 1)})});
    for (const auto& [name, args] : phases[p]) b.cmd(name, args);
    b.end_if();
  }
  return b;
}

std::string script_shots_in(const std::string& script, const TempDir& dir) {
  std::string lines;
  for (size_t at = 0, end; at < script.size(); at = end + 1) {
    end = script.find('\n', at);
    // A last line without a newline ends at the text's end, and the output gains one.
    if (end == std::string::npos) end = script.size();
    const std::string line = script.substr(at, end - at);
    lines += (line.rfind("shot ", 0) == 0 ? "shot " + dir.file(line.substr(5)) : line) + "\n";
  }
  return lines;
}

std::string script_write(const TempDir& dir, const std::string& script) {
  dir.write("script", script_shots_in(script, dir));
  return dir.file("script");
}
