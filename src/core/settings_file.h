// The optional settings file: window, sound and save settings, and a section per game.
#pragma once
#include <string>
#include <vector>
#include "core/settings.h"

// $XDG_CONFIG_HOME/tarnwick/settings.ini, or ~/.config/tarnwick/settings.ini without it;
// "" when neither that variable nor HOME is set.
std::string settings_file_path();

// Applies the file at `path` to `s`: the keys before any section, then those of the
// section [game] (the game's directory name); other sections are other games'. Keys are
// scale (1 to 8), aspect and fullscreen (yes/no, true/false, on/off, 1/0), sound (sample
// or chip) and save_dir. A missing file gives nothing. Each unknown key, bad value or
// unreadable line is left out, its default kept, and told in `problems` as
// "FILE:LINE: KEY: why".
void settings_file_apply(const std::string& path, const std::string& game, Settings& s,
                         std::vector<std::string>& problems);
