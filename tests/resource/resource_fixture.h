// A game directory on disk and a fresh Game pointed at it, for the loader tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/errors.h"
#include "core/game.h"
#include "support/test_game.h"
#include "support/recording_platform.h"
#include "support/temp_dir.h"

class GameDirTest : public ::testing::Test {
 protected:
  TempDir dir;
  RecordingPlatform platform;
  std::unique_ptr<Game> game;

  // Writes `spec` into the directory and makes a Game whose game_dir is that directory
  // (never the current directory).
  Game& start(const GameSpec& spec) {
    make_game(dir, spec);
    return start_here();
  }
  Game& start_here() {
    Settings s;
    s.game_dir = dir.path();
    s.key = kDefaultKey;
    game = std::make_unique<Game>(platform, s);
    return *game;
  }
};

// Runs `body`, expecting it to end the program with status `status`.
template <class F>
void expect_exit(F&& body, int status = 0) {
  try {
    body();
    ADD_FAILURE() << "expected the program to end";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, status);
  }
}

// The windows shown, with their line breaks read as spaces: a window wraps a long system
// message where it fits, which the prompt's own text does not know.
inline std::vector<std::string> windows_unwrapped(std::vector<std::string> windows) {
  for (std::string& w : windows)
    for (char& c : w)
      if (c == '\n') c = ' ';
  return windows;
}
