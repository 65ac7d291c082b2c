// Fixture games written into a test's temporary directory.
#include "support/test_game.h"

#include <gtest/gtest.h>

std::string make_game(const TempDir& dir, const GameSpec& spec) {
  std::string error;
  if (!write_game(dir.path(), spec, &error)) ADD_FAILURE() << "write_game: " << error;
  return dir.path();
}
