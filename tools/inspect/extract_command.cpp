// tarnwick-inspect GAME_DIR extract SRC_DIR: the whole game as a folder of sources that
// tarnwick-build compiles back into the same resources, vocabulary and object file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "game_reader.h"
#include "inspect.h"
#include "resource_sources.h"

namespace fs = std::filesystem;

namespace {

// Writes one source file of the whole game (words.txt, objects.txt) when its game file is there.
bool list_extract(const InspectOptions& opts, const char* game_file, const fs::path& out,
                  SourceResult (*make)(const std::vector<uint8_t>&, const std::string&)) {
  const InspectFile f = inspect_file(opts, game_file);
  // inspect_file has already printed its failure, so only the result is passed on; a missing file
  // counts as success and writes nothing.
  if (f.status != kInspectOk) return false;
  if (!f.data) return true;
  const SourceResult s = make(*f.data, opts.key);
  if (!s.text) return inspect_fail(kInspectFailed, std::string(game_file) + " has no source: " + s.problem), false;
  std::ofstream file(out, std::ios::binary);
  // The flush pushes buffered text out here, so that a write error is seen rather than lost when
  // the destructor closes the stream.
  if (!(file << *s.text) || !file.flush()) return inspect_fail(kInspectFailed, "cannot write " + out.string()), false;
  // An inexact source has already been written and stays on disk, yet the result is failure.
  if (!s.exact) return inspect_fail(kInspectFailed, std::string(game_file) + ": " + s.problem), false;
  return true;
}

SourceResult words_of(const std::vector<uint8_t>& file, const std::string&) { return words_source_text(file); }

int extract_run(const InspectOptions& opts, const std::string& src_dir) {
  GameDir game;
  std::string error;
  if (!game_dir_open(opts.game_dir, game, error)) return inspect_fail(kInspectFailed, error);
  std::error_code ec;
  if (fs::exists(src_dir, ec) && !(fs::is_directory(src_dir, ec) && fs::is_empty(src_dir, ec)))
    return inspect_fail(kInspectFailed, src_dir + " is already there and not an empty folder");
  const fs::path root(src_dir);
  // create_directories returns false for a folder that already exists, so the error code decides
  // instead. The root is made along with the first type folder.
  for (ResType t : kResTypes)
    if (fs::create_directories(root / res_type_word(t), ec); ec)
      return inspect_fail(kInspectFailed, "cannot make " + (root / res_type_word(t)).string() + ": " + ec.message());

  bool all = list_extract(opts, kWordsFile, root / "words.txt", words_of);
  // The call stands left of `&& all` so that objects.txt is still tried after words.txt has
  // failed.
  all = list_extract(opts, kObjectFile, root / "objects.txt", objects_source_text) && all;
  const WordList words = game_words(opts);
  int written = 0;
  for (ResType t : kResTypes) {
    const auto& dir = game.dirs[size_t(t)];
    // A type whose directory file is missing runs no rounds, and absent entries are skipped
    // without counting as failures. A bad resource clears `all` and the loop goes on, so the
    // others are still extracted.
    for (size_t n = 0; dir && n < dir_entry_count(*dir); ++n) {
      const auto where = dir_entry_at(*dir, uint16_t(n));
      if (!where) continue;
      const std::string what = std::string(res_type_word(t)) + " " + std::to_string(n);
      const VolumeRead r = volume_file_read(game.path, *where);
      if (r.fault != VolumeFault::none) {
        all = false;
        inspect_fail(kInspectFailed, what + " cannot be read: " + volume_problem(r, *where));
        continue;
      }
      const SourceResult s = resource_source_write((root / res_type_word(t)).string(), t, int(n), r.data, words, opts.key);
      // Counts resources for which something was written, inexact ones included.
      if (!s.written.empty()) ++written;
      if (!s.exact) all = false, inspect_fail(kInspectFailed, what + ": " + s.problem);
    }
  }
  std::printf("tarnwick-inspect: %d resources written to %s\n", written, src_dir.c_str());
  if (opts.key != kDefaultKey)
    std::printf("tarnwick-inspect: the game's key is not the project's; build it with --key \"%s\"\n",
                opts.key.c_str());
  return all ? kInspectOk : kInspectFailed;
}

}  // namespace

InspectRun extract_setup(CLI::App& sub, const InspectOptions& opts) {
  // The option fills this string when the command line is parsed, after this function has
  // returned; the shared pointer in the returned function keeps it alive. `opts` is held by
  // reference and must outlive that function.
  auto dir = std::make_shared<std::string>();
  sub.add_option("SRC_DIR", *dir, "the source folder to make (absent or empty)")->required();
  return [&opts, dir] { return extract_run(opts, *dir); };
}
