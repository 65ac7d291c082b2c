// The game directory a fuzz target writes once before its first run and removes at exit.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "writer/game_writer.h"

// Writes the game into a new folder under /tmp named after `target`; aborts if it can't.
inline std::string fuzz_game_dir_make(const char* target, const GameSpec& spec) {
  std::string tmpl = std::string("/tmp/") + target + "_XXXXXX";
  if (!mkdtemp(tmpl.data())) std::abort();
  std::string error;
  if (!write_game(tmpl, spec, &error)) {
    std::fprintf(stderr, "%s: %s\n", target, error.c_str());
    std::abort();
  }
  return tmpl;
}

// For LLVMFuzzerInitialize: beeps and progress texts go nowhere, and the folder goes at exit.
inline void fuzz_game_dir_init(const std::string& (*dir)()) {
  std::freopen("/dev/null", "w", stdout);
  dir();
  static const std::string& (*made)() = dir;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(made(), ec);
  });
}
