// Runs tarnwick-inspect (or the interpreter) as a program and collects what it printed.
#include "inspect_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

ToolResult run_tool(const TempDir& scratch, const std::string& program, const std::string& args) {
  const std::string out = scratch.file("out.txt"), err = scratch.file("err.txt");
  const std::string cmd = "'" + program + "' " + args + " </dev/null >" + out + " 2>" + err;
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}
