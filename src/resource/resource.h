// Game files: the four resource directories, the volume files, whole-file loads, prompts.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

struct Game;

enum class ResType : uint8_t { logic = 0, picture = 1, view = 2, sound = 3 };

// 3-byte directory entry: volume in the high nibble of b[0], then a 20-bit offset.
struct DirEntry {
  uint8_t b[3];
};

inline uint8_t dir_entry_volume(DirEntry e) { return uint8_t(e.b[0] >> 4); }
inline uint32_t dir_entry_offset(DirEntry e) {
  return (uint32_t(e.b[0] & 0x0F) << 16) | (uint32_t(e.b[1]) << 8) | e.b[2];
}
inline bool dir_entry_absent(DirEntry e) { return e.b[0] >= 0xF0; }

inline constexpr int kVolumeCount = 5;  // vol.0 .. vol.4

struct ResourceState {
  ResourceState() = default;
  ~ResourceState();  // closes the volume handles still open
  ResourceState(const ResourceState&) = delete;
  ResourceState& operator=(const ResourceState&) = delete;

  std::array<std::vector<uint8_t>, 4> dirs;      // indexed by ResType
  std::array<FILE*, kVolumeCount> volumes{};     // vol.0 .. vol.4, nullptr while closed
  uint16_t current_disk = 0;  // last nonzero volume read; named by the prompt for volume 0
  uint16_t last_size = 0;     // size of the last resource read or whole file loaded
};

// "logic", "picture", "view" or "sound".
const char* res_type_word(ResType type);

// Loads "logdir", "picdir", "viewdir" and "snddir" (game start).
void dirs_load(Game& g);
// Entry n of a directory image; nothing when it is absent or lies past the end.
std::optional<DirEntry> dir_entry_at(const std::vector<uint8_t>& dir, uint16_t n);
// The entry of resource n; an absent entry (or one past the directory) shows the
// not-found message and ends the program.
DirEntry dir_lookup(Game& g, ResType type, uint16_t n);
// One attempt to read the resource; nothing after a prompt that asks for a retry.
std::optional<std::vector<uint8_t>> volume_read(Game& g, DirEntry e);
// Reads the resource, retrying after every prompt until it succeeds.
std::vector<uint8_t> resource_load(Game& g, DirEntry e);
// The whole file (prompting while it is missing); last_size = its size (low 16 bits).
std::vector<uint8_t> file_load(Game& g, const std::string& name);
// Opens every volume file whose handle is empty (a missing file leaves it empty).
void volumes_open(Game& g);
void volumes_close(Game& g);
// The disk-error prompt after a failed read: 1 for ENTER, 0 for ESC.
int disk_error_prompt(Game& g);
// The path of a game file in the game directory, matched without regard to case
// when no file of exactly that name exists.
std::string game_file_path(const Game& g, const std::string& name);
// Opens a game file for reading; a pipe, socket or device counts as missing.
FILE* game_file_open(const std::string& path);

// Prompt texts.
std::string insert_disk_text(uint16_t disk);
std::string wrong_disk_text(uint16_t disk);
std::string cant_find_text(const std::string& name);
// "Disk error:\n<message>\n\nPress ENTER to try again.\nPress ESC to quit.", cut at 99 chars.
std::string disk_error_text(const std::string& system_message);
