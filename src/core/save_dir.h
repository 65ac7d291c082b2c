// The save folder of a game run and the files in it.
#pragma once
#include <string>
#include <vector>

struct Game;
struct Settings;

// --save-dir if given, else $XDG_DATA_HOME/tarnwick/GAME (by default
// ~/.local/share/tarnwick/GAME), GAME being the id from cmd.set.game.id or else the game
// directory's name. Never the game directory itself: a game kept in the folder its saves
// would go to has them in the folder beside it, GAME.saves.
std::string save_dir_path(const Game& g);
// GAME above: the game's id or its directory's name, made one plain path component.
std::string save_game_name(const Game& g);
// The path of file `name` in the save folder, which is created if it does not exist.
std::string save_file_path(const Game& g, const std::string& name);
// Why the folder could not be made (the system's reason), or "" when it is there.
std::string save_dir_make(const Game& g);

// The save folder the settings or --save-dir gave, settled once at start-up: a relative
// folder is taken against the current folder, and one that is the game directory or lies
// inside it is refused, the default folder being used instead. Each is told in `notes`.
void save_dir_settle(Settings& s, std::vector<std::string>& notes);
