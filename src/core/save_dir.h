// The save folder of a game run and the files in it.
#pragma once
#include <string>

struct Game;

// --save-dir if given, else $XDG_DATA_HOME/tarnwick/GAME (by default
// ~/.local/share/tarnwick/GAME), GAME being the id from cmd.set.game.id or else the game
// directory's name. Never the game directory itself.
std::string save_dir_path(const Game& g);
// GAME above: the game's id or its directory's name, made one plain path component.
std::string save_game_name(const Game& g);
// The path of file `name` in the save folder, which is created if it does not exist.
std::string save_file_path(const Game& g, const std::string& name);
