// The inspector's view of a game directory, read through the interpreter's resource layer:
// it never prompts or waits, and says what it cannot read instead.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "inspect.h"
#include "resource/game_files.h"
#include "writer/game_writer.h"

struct GameDir {
  std::string path;
  std::array<std::optional<std::vector<uint8_t>>, kResTypeCount> dirs;  // empty: the file is missing
};

// Reads the directory files of `path`. False with a message when `path` is not a
// directory, holds none of the four directory files, or one of them is there but cannot
// be read.
bool game_dir_open(const std::string& path, GameDir& out, std::string& error);

// Why a resource could not be read, in the inspector's words ("vol.3 is missing", ...).
std::string volume_problem(const VolumeRead& r, DirEntry where);

// Reads resource n of `type` for a subcommand: its data, or the status after the failure
// has been printed (the game cannot be opened, the entry is absent, the volume is bad).
struct InspectRead {
  int status = kInspectOk;
  std::vector<uint8_t> data;
};
InspectRead inspect_resource(const InspectOptions& opts, ResType type, int n);

// Reads a whole file of the game directory beside the resources (words.tok, object): its
// bytes, nothing when it is missing, or a failure status (printed) when it is there but
// cannot be read.
struct InspectFile {
  int status = kInspectOk;
  std::optional<std::vector<uint8_t>> data;
};
InspectFile inspect_file(const InspectOptions& opts, const char* name);

// The game's vocabulary, for naming said()'s words: empty when words.tok is missing or
// damaged (the words then show as numbers).
WordList game_words(const InspectOptions& opts);
