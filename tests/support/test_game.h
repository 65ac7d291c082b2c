// Fixture games written into a test's temporary directory.
#pragma once
#include <string>
#include <utility>
#include <vector>
#include "bytecode/logic_builder.h"
#include "fixture/fixture_game.h"
#include "support/temp_dir.h"
#include "writer/game_writer.h"

// Writes `spec` into the temporary directory and returns its path; a spec the writer
// rejects fails the calling test (ADD_FAILURE) and returns the path anyway.
std::string make_game(const TempDir& dir, const GameSpec& spec);

// One cycle's commands: names and arguments.
using Phase = std::vector<std::pair<std::string, std::vector<int>>>;
// Counts variable 60 up each run and runs phase p in the run that counts it to p + 1.
LogicBuilder& phases_add(LogicBuilder& b, const std::vector<Phase>& phases);
// The script with the file of every `shot NAME` line put into `dir`.
std::string script_shots_in(const std::string& script, const TempDir& dir);
// Writes `script` as the file "script" in the directory, with each `shot NAME` line made to
// write NAME there too; returns the script's path.
std::string script_write(const TempDir& dir, const std::string& script);
