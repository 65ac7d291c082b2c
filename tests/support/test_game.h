// Fixture games written into a test's temporary directory.
#pragma once
#include <string>
#include "fixture/fixture_game.h"
#include "support/temp_dir.h"
#include "writer/game_writer.h"

// Writes `spec` into the temporary directory and returns its path; a spec the writer
// rejects fails the calling test (ADD_FAILURE) and returns the path anyway.
std::string make_game(const TempDir& dir, const GameSpec& spec);
