// Runs tarnwick-inspect (or the interpreter) as a program and collects what it printed.
#pragma once
#include <string>

#include "support/temp_dir.h"

struct ToolResult {
  int status;  // exit status, or -1 when the program did not exit normally
  std::string out, err;
};

// Runs `program args` through the shell with standard input closed (a tool must never wait
// for an answer); its output passes through files in `scratch`.
ToolResult run_tool(const TempDir& scratch, const std::string& program, const std::string& args);

inline ToolResult inspect(const TempDir& scratch, const std::string& args) {
  return run_tool(scratch, TARNWICK_INSPECT_BIN, args);
}
