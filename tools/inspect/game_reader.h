// Read-only access to a game directory for the inspector: it never prompts or waits, and
// reports what it cannot read instead.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "resource/resource.h"  // ResType, res_type_word

inline constexpr std::array<ResType, 4> kResTypes = {ResType::logic, ResType::picture,
                                                     ResType::view, ResType::sound};
// "logdir", "picdir", "viewdir" or "snddir".
const char* res_dir_name(ResType type);

struct GameDir {
  std::string path;
  std::array<std::optional<std::vector<uint8_t>>, 4> dirs;  // empty: the file is missing
};

// The path of a game file, matched without regard to case when no file of exactly that
// name exists (the first such in name order); empty when there is none or it is not a
// regular file.
std::string game_file_find(const std::string& dir, const std::string& name);

// Reads the directory files of `path`. False with a message when `path` is not a
// directory or holds none of the four directory files.
bool game_dir_open(const std::string& path, GameDir& out, std::string& error);

struct ResourceLocation {
  uint8_t volume;   // 0 to 14 as the entry gives it
  uint32_t offset;  // of the 5-byte header in the volume
};

// Number of entries in the type's directory (0 when it is missing).
int dir_entries(const GameDir& game, ResType type);
// Entry n, or nothing when it is absent or past the end of the directory.
std::optional<ResourceLocation> resource_locate(const GameDir& game, ResType type, int n);

struct ResourceRead {
  bool ok = false;
  std::vector<uint8_t> data;  // the resource without its header
  std::string problem;        // why it could not be read
};
ResourceRead resource_read(const GameDir& game, ResourceLocation where);
