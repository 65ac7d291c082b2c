// The trace of executed commands and tests (trace.cpp).
#pragma once
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include "logic/command.h"
#include "resource/game_files.h"  // FileCloser

struct TraceState {
  bool on = false;  // from cmd.trace.on until the game restarts
  uint8_t logic = 0, top = 0, height = 0;  // cmd.trace.info: the window's rows
  std::deque<std::string> recent;  // the last `height` lines, for the window
  std::unique_ptr<std::FILE, FileCloser> file;  // trace.txt, opened at the first line
  bool file_failed = false;  // trace.txt could not be opened: said once, not tried again
};

// One line for command `code` whose arguments start at ip, before it runs.
void trace_command(Game& g, uint8_t code, CodePos ip);
// One line for test `code` whose arguments started at ip, with its result.
void trace_test(Game& g, uint8_t code, CodePos ip, int result);

CommandFn cmd_trace_on, cmd_trace_info;
