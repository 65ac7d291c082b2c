// Game files for the running game: directories, volume handles, whole-file loads, prompts.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>
#include "resource/game_files.h"

struct Game;

struct ResourceState {
  ResourceState() = default;
  ~ResourceState();  // closes the volume handles still open
  ResourceState(const ResourceState&) = delete;
  ResourceState& operator=(const ResourceState&) = delete;

  std::array<std::vector<uint8_t>, kResTypeCount> dirs;  // indexed by ResType
  std::array<FILE*, kVolumeCount> volumes{};              // vol.0 .. vol.4, nullptr while closed
  std::array<FileError, kVolumeCount> volume_errors{};    // why each empty handle did not open
  uint16_t current_disk = 0;  // last nonzero volume read; named by the prompt for volume 0
  uint16_t last_size = 0;     // size of the last resource read or whole file loaded
  // The game directory's names, taken at the first lookup and kept for the run: a room
  // change reopens the volumes without scanning the directory again. A prompt may have
  // had the player change the files, so every prompt lets the next lookup list it again.
  std::optional<std::vector<std::string>> listing;
  uint32_t listings_taken = 0;  // how often the directory was listed in this run
  // The text of the file or disk prompt that is up, whose ESC ends the program: a run
  // that ends while it waits ended on a broken game, not as planned.
  std::string prompt_up;
};

// Loads "logdir", "picdir", "viewdir" and "snddir" (game start), 256 entries at most each.
void dirs_load(Game& g);
// The entry of resource n; an absent entry (or one past the directory) shows the
// not-found message and ends the program.
DirEntry dir_lookup(Game& g, ResType type, uint16_t n);
// One attempt to read the resource; nothing after a prompt that asks for a retry.
std::optional<std::vector<uint8_t>> volume_read(Game& g, DirEntry e);
// Reads the resource, retrying after every prompt until it succeeds.
std::vector<uint8_t> resource_load(Game& g, DirEntry e);
// The whole file, at most `limit` bytes of it; last_size = its size (low 16 bits). A
// missing file gives the can't-find prompt, one that is there but cannot be opened or
// read the disk-error prompt; both retry after ENTER (a short read goes on with what
// it got) and end the program after ESC.
std::vector<uint8_t> file_load(Game& g, const std::string& name, size_t limit = kGameFileMax);
// Opens every volume file whose handle is empty (a missing file leaves it empty).
void volumes_open(Game& g);
void volumes_close(Game& g);
// The disk-error prompt naming `error`, after two beeps: 1 for ENTER, 0 for ESC.
int disk_error_prompt(Game& g, const FileError& error);
// A file or disk prompt: message_box with prompt_up holding the text while it waits.
int file_prompt(Game& g, const std::string& text);
// The path of `name` in the game's directory, found in the kept listing; nothing when the
// directory holds no such file.
std::optional<std::string> game_file_find(Game& g, const std::string& name);
// game_file_find, or the exact name (which then cannot be opened) when there is none.
std::string game_file_path(Game& g, const std::string& name);
// Opens `name` in the game's directory; a file the listing lacks is missing, unopened.
OpenFile game_file_open(Game& g, const std::string& name);
// The player was prompted: the next lookup lists the directory again.
void game_dir_relist(Game& g);

// Prompt texts.
std::string insert_disk_text(uint16_t disk);
std::string wrong_disk_text(uint16_t disk);
std::string cant_find_text(const std::string& name);
// "Disk error:\n<message>\n\nPress ENTER to try again.\nPress ESC to quit.", cut at 99 chars.
std::string disk_error_text(const std::string& system_message);
