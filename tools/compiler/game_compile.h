// The game compiler: a source folder compiled into a game directory's files.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "compiler/build_error.h"
#include "compiler/game_facts.h"
#include "writer/game_writer.h"

// Compiles one logic source (logic/N.tws) against what the game holds, with the key.
using LogicCompiler = std::function<std::optional<std::vector<uint8_t>>(
    const std::string& path, const GameFacts& game, const std::string& key, BuildErrors& errors,
    BuildErrors& warnings)>;

// A volume holds resources until the next one would take it past this size, so that every
// resource's header lies within the 20-bit offsets of a directory entry.
inline constexpr uint32_t kVolumeLimit = 0x100000;

struct BuildOptions {
  std::string key = kDefaultKey;
  LogicCompiler logic;  // empty: logic sources are refused
  BuildErrors* warnings = nullptr;  // where warnings go (a build with warnings still succeeds)
  uint32_t volume_limit = kVolumeLimit;
};

// Every source of `src_dir` compiled: logic/N.tws, picture/N.twp or N.png (+ N.pri.png),
// view/N.twv or N.png (+ N.txt), sound/N.tsn, N.bin in any folder (a resource's exact
// bytes), words.txt and objects.txt (both optional), words.bin and object.bin (the files'
// exact bytes, taken instead of what words.txt and objects.txt would make), game.txt (the
// sizes of padded directory files). Resources are laid out logics, pictures, views, sounds,
// each by number. Nothing when any source has an error, or when logics test said() with
// words and there is neither words.txt nor words.bin; every error is in `errors`.
std::optional<GameSpec> game_compile(const std::string& src_dir, const BuildOptions& options, BuildErrors& errors);

// Puts each resource in vol.0, or once vol.0 would pass `limit`, in vol.1, and so on up
// to vol.4. False when the resources do not fit.
bool volumes_assign(std::vector<ResourceSpec>& resources, uint32_t limit, std::string& error);

// Writes the game into `out_dir` (made when missing): every file is written into a fresh
// folder inside it first and then renamed into place, and volumes of an earlier build that
// this one does not use are removed. On failure `out_dir` keeps what it held.
bool game_write(const std::string& out_dir, const GameSpec& game, BuildErrors& errors);
