// A small game source folder for the compiler's tests, and the game the writer makes of it.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "support/temp_dir.h"
#include "writer/game_writer.h"

// Writes into `dir`: picture/1.twp (a program), picture/2.png with 2.pri.png, view/0.png
// with 0.txt (a mirrored loop), view/1.twv, sound/2.tsn, words.txt and objects.txt; with
// `logic`, logic/0.tws too: a room that shows picture 1 and view 0 on object 1 at (40, 120)
// and sets variable 101 to 1, takes typed lines, and sets variable 102 to 1 when one says
// "look" and "tree".
void game_sources_write(const TempDir& dir, bool logic);

// The same game as the writer library makes it from plain data (without logic 0).
GameSpec game_sources_spec(const std::string& key);

// Palette indices as RGB triples, for writing test images.
std::vector<uint8_t> rgb_of(const std::vector<uint8_t>& indices);

// Every file of a folder by name, with its bytes.
std::map<std::string, std::vector<uint8_t>> files_of(const std::string& dir);
