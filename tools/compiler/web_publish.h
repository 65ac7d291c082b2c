// Publishing a game for the web: the page and the engine written beside the game's files.
#pragma once
#include <string>

// Where the page and engine are found when none is named: the folder `web` beside the
// program (a build tree), then share/tarnwick/web beside its bin folder (an install).
// "" when neither holds an index.html.
std::string web_engine_find();

// Copies every file of `engine_dir` (its sub-folders are not the engine's) into `out_dir`,
// the page told to open the game beside it. "" or why it failed.
std::string web_publish(const std::string& engine_dir, const std::string& out_dir);
