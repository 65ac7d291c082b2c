// Game files: the four resource directories, the volume files, whole-file loads, prompts.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct Game;

enum class ResType : uint8_t { logic = 0, picture = 1, view = 2, sound = 3 };

// 3-byte directory entry: volume in the high nibble of b[0], then a 20-bit offset.
struct DirEntry {
  uint8_t b[3];
};

struct ResourceState {
  std::array<std::vector<uint8_t>, 4> dirs;  // indexed by ResType
  std::array<FILE*, 5> volumes{};            // vol.0 .. vol.4, nullptr while closed
  uint16_t current_disk = 0;
  uint16_t last_size = 0;
};

// Loads "logdir", "picdir", "viewdir" and "snddir" (game start).
void dirs_load(Game& g);
// The entry of resource n; an absent entry (or one past the directory) shows the
// not-found message and ends the program.
DirEntry dir_lookup(Game& g, ResType type, uint16_t n);
// One attempt to read the resource; empty optional-like result: ok == false.
bool volume_read(Game& g, DirEntry e, std::vector<uint8_t>& out);
// Reads the resource, retrying after every prompt until it succeeds.
std::vector<uint8_t> resource_load(Game& g, DirEntry e);
std::vector<uint8_t> file_load(Game& g, const std::string& name);
void volumes_open(Game& g);
void volumes_close(Game& g);
// The path of a game file in the game directory, matched without regard to case
// when no file of exactly that name exists.
std::string game_file_path(const Game& g, const std::string& name);
