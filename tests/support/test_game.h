// Fixture games written into a test's temporary directory.
#pragma once
#include <string>
#include "fixture/fixture_game.h"
#include "support/temp_dir.h"
#include "writer/game_writer.h"

// Writes `spec` into the temporary directory and returns its path; a spec the writer
// rejects fails the calling test (ADD_FAILURE) and returns the path anyway.
std::string make_game(const TempDir& dir, const GameSpec& spec);
// Writes `script` as the file "script" in the directory, with each `shot NAME` line made to
// write NAME there too; returns the script's path.
std::string script_write(const TempDir& dir, const std::string& script);
