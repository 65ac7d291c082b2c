// tarnwick-inspect GAME_DIR extract SRC_DIR: the whole game as a folder of sources that
// tarnwick-build compiles back into the same resources, vocabulary, object file and
// directory sizes. What no source can give exactly is kept as its bytes (N.bin, words.bin,
// object.bin), said and counted as a failure, so that the folder still builds the same game.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "compiler/source_text.h"
#include "decompiler/list_decompile.h"
#include "game_reader.h"
#include "inspect.h"
#include "resource/key_recovery.h"
#include "resource_sources.h"

namespace fs = std::filesystem;

namespace {

// A damaged game (a directory whose every entry points at one large resource, say) must not
// make extract fill the disk or run on: it stops past these (the time can be set).
constexpr uintmax_t kWriteFactor = 64;
constexpr int kTimeLimitSeconds = 10;

struct Extract {
  const InspectOptions& opts;
  fs::path root;   // the temporary folder being filled
  fs::path shown;  // the folder it becomes, as messages name it
  uintmax_t budget = 0, written = 0;
  int seconds = kTimeLimitSeconds;
  std::chrono::steady_clock::time_point deadline;
  bool all = true;  // every file came back exactly

  void problem(const std::string& text) {
    all = false;
    inspect_fail(kInspectFailed, text);
  }

  bool write(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    if (!(file << bytes) || !file.flush()) return problem("cannot write " + path.string()), false;
    written += bytes.size();
    return true;
  }
  bool write(const fs::path& path, const std::vector<uint8_t>& bytes) {
    return write(path, std::string(bytes.begin(), bytes.end()));
  }

  // Nothing for going on, else why extract stops.
  std::string over_limits() const {
    if (written > budget)
      return "extract stopped: it wrote more than " + std::to_string(kWriteFactor) + " times the game's size (" +
             std::to_string(budget / kWriteFactor) + " bytes)";
    if (std::chrono::steady_clock::now() >= deadline)
      return "extract stopped: it took longer than " + std::to_string(seconds) + " s";
    return "";
  }
};

// The size of the game's own files, the measure of what extract may write.
uintmax_t game_size(const std::string& dir) {
  uintmax_t size = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file(ec)) size += e.file_size(ec);
  return size;
}

// words.txt, and words.bin when the vocabulary's source cannot give words.tok exactly.
// The words that the logics' said() may name: none unless words.txt was written.
WordList words_extract(Extract& x) {
  const InspectFile f = inspect_file(x.opts, kWordsFile);
  if (f.status != kInspectOk) return x.all = false, WordList{};
  // A game without words.tok still has logics whose said() names words, by number then: a
  // build refuses those without words.txt, so one that lists no word is written.
  if (!f.data) return x.write(x.root / "words.txt", "# The game has no " + std::string(kWordsFile) + "\n"), WordList{};
  const SourceResult s = words_source_text(*f.data);
  if (s.exact) return x.write(x.root / "words.txt", *s.text) ? *words_read(*f.data) : WordList{};
  x.write(x.root / "words.bin", *f.data);
  // Its words still name said()'s words when they compile as words.txt; else words.txt says
  // where the vocabulary is, so that no folder of a game with one lacks words.txt.
  BuildErrors errors;
  WordList names;
  if (s.text && words_compile("words.txt", *s.text, errors)) {
    if (x.write(x.root / "words.txt", *s.text)) names = *words_read(*f.data);
  } else {
    x.write(x.root / "words.txt", "# The vocabulary is kept as its bytes in words.bin: " +
                                      (s.text ? std::string("its words cannot be listed here") : s.problem) + "\n");
  }
  x.problem(std::string(kWordsFile) + ": " + (s.text ? s.problem : "it cannot be read: " + s.problem) +
            "; kept as its bytes in words.bin" + (names.empty() ? "" : ", its words listed in words.txt"));
  return names;
}

void objects_extract(Extract& x) {
  const InspectFile f = inspect_file(x.opts, kObjectFile);
  if (f.status != kInspectOk) return void(x.all = false);
  if (!f.data) return;
  const SourceResult s = objects_source_text(*f.data, x.opts.key);
  if (s.exact) return void(x.write(x.root / "objects.txt", *s.text));
  x.write(x.root / "object.bin", *f.data);
  x.problem(std::string(kObjectFile) + ": " + (s.text ? s.problem : "it cannot be read: " + s.problem) +
            "; kept as its bytes in object.bin");
}

// game.txt: the size of each directory file longer than its entries need, and the bytes of
// each absent entry not stored as FF FF FF, so that the build writes the directory again as
// it is. Only a partial entry at the end that is not all FF cannot be written again.
void directories_extract(Extract& x, const GameDir& game) {
  std::string sizes, absent;
  char hex[16];
  for (ResType t : kResTypes) {
    const auto& dir = game.dirs[size_t(t)];
    if (!dir) continue;
    size_t needed = 0;
    bool tail_ff = true;
    for (size_t at = 0; at < dir->size(); at += kDirEntrySize) {
      const size_t n = at / kDirEntrySize;
      if (at + kDirEntrySize > dir->size()) {
        for (size_t i = at; i < dir->size(); ++i) tail_ff = tail_ff && (*dir)[i] == 0xFF;
      } else if (dir_entry_at(*dir, uint16_t(n))) {
        needed = at + kDirEntrySize;
      } else if (const uint8_t* e = dir->data() + at; !(e[0] == 0xFF && e[1] == 0xFF && e[2] == 0xFF)) {
        std::snprintf(hex, sizeof hex, " %02X %02X %02X", e[0], e[1], e[2]);
        absent += std::string(res_dir_file(t)) + " " + std::to_string(n) + hex + "\n";
      }
    }
    if (!tail_ff)
      x.problem(std::string(res_dir_file(t)) + ": it ends in part of an entry that is not all FF, which a build writes");
    if (dir->size() > needed) sizes += std::string(res_dir_file(t)) + " " + std::to_string(dir->size()) + "\n";
  }
  std::string text;
  if (!sizes.empty()) text += "# sizes in bytes of the directory files\n" + sizes;
  if (!absent.empty()) text += "# absent entries not stored as FF FF FF: number and bytes\n" + absent;
  if (!text.empty()) x.write(x.root / "game.txt", text);
}

// Every resource, as its source or else as its bytes.
bool resources_extract(Extract& x, const GameDir& game, const WordList& words, int& count) {
  for (ResType t : kResTypes) {
    const auto& dir = game.dirs[size_t(t)];
    for (size_t n = 0; dir && n < dir_entry_count(*dir); ++n) {
      if (const std::string stop = x.over_limits(); !stop.empty()) return x.problem(stop), false;
      const auto where = dir_entry_at(*dir, uint16_t(n));
      if (!where) continue;
      const std::string what = std::string(res_type_word(t)) + " " + std::to_string(n);
      const VolumeRead r = volume_file_read(game.path, *where);
      if (r.fault != VolumeFault::none) {
        x.problem(what + " cannot be read: " + volume_problem(r, *where));
        continue;
      }
      const fs::path folder = x.root / res_type_word(t);
      const SourceResult s = resource_source_write(folder.string(), t, int(n), r.data, words, x.opts.key);
      std::error_code ec;
      for (const std::string& file : s.written) {
        if (s.exact) x.written += fs::file_size(file, ec);
        else fs::remove(file, ec);
      }
      if (!s.exact) {
        const std::string bin = std::to_string(n) + ".bin";
        x.write(folder / bin, r.data);
        x.problem(what + ": " + s.problem + "; kept as its bytes in " + (x.shown / res_type_word(t) / bin).string());
      }
      ++count;
    }
  }
  return true;
}

// A fresh folder beside `target` for the files being written.
fs::path temporary_beside(const fs::path& target) {
  std::error_code ec;
  const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (int i = 0; i < 1000; ++i) {
    const fs::path p = parent / ("." + target.filename().string() + ".extract-" + std::to_string(i));
    if (fs::create_directory(p, ec)) return p;
  }
  return {};
}

int extract_run(const InspectOptions& given, const std::string& src_dir, int seconds) {
  // A key with a NUL byte (one recovered from a damaged game) cannot be given to a build:
  // the texts are read with the project's key instead, which a build scrambles back to the
  // same bytes.
  InspectOptions opts = given;
  const bool key_unusable = opts.key.find('\0') != std::string::npos;
  if (key_unusable) opts.key = kDefaultKey;
  GameDir game;
  std::string error;
  if (!game_dir_open(opts.game_dir, game, error)) return inspect_fail(kInspectFailed, error);
  std::error_code ec;
  fs::path target = fs::path(src_dir);
  if (target.filename().empty()) target = target.parent_path();  // "out/" names the folder out
  if (fs::exists(target, ec) && !(fs::is_directory(target, ec) && fs::is_empty(target, ec)))
    return inspect_fail(kInspectFailed, src_dir + " is already there and not an empty folder");
  // Folders above the target that are missing are made, and taken away again on failure.
  fs::path made;
  for (fs::path p = target.parent_path(); !p.empty() && !fs::exists(p, ec); p = p.parent_path()) made = p;
  if (!made.empty() && !fs::create_directories(target.parent_path(), ec))
    return inspect_fail(kInspectFailed, "cannot make " + target.parent_path().string() + ": " + ec.message());
  if (target.has_parent_path() && !fs::is_directory(target.parent_path(), ec))
    return inspect_fail(kInspectFailed, "cannot make " + src_dir + ": " + target.parent_path().string() +
                                            " is not a folder");
  Extract x{opts, temporary_beside(target), src_dir, kWriteFactor * std::max<uintmax_t>(game_size(opts.game_dir), 1), 0,
            seconds, std::chrono::steady_clock::now() + std::chrono::seconds(seconds), true};
  if (x.root.empty()) {
    if (!made.empty()) fs::remove_all(made, ec);
    return inspect_fail(kInspectFailed, "cannot make a folder beside " + src_dir + " to write into");
  }
  auto abandon = [&](const std::string& why) {
    fs::remove_all(made.empty() ? x.root : made, ec);
    return why.empty() ? kInspectFailed : inspect_fail(kInspectFailed, why);
  };
  for (ResType t : kResTypes)
    if (fs::create_directories(x.root / res_type_word(t), ec); ec)
      return abandon("cannot make " + (x.root / res_type_word(t)).string() + ": " + ec.message());

  const WordList words = words_extract(x);
  objects_extract(x);
  directories_extract(x, game);
  int count = 0;
  if (!resources_extract(x, game, words, count)) return abandon("");
  fs::rename(x.root, target, ec);
  if (ec) return abandon("cannot move the sources into " + src_dir + ": " + ec.message());
  std::printf("tarnwick-inspect: %d resources written to %s\n", count, src_dir.c_str());
  if (key_unusable)
    std::printf("tarnwick-inspect: the game's key, %s, holds a NUL byte, which --key cannot give: its texts "
                "were read with the project's key\n", key_shown(given.key).c_str());
  else if (opts.key != kDefaultKey)
    std::printf("tarnwick-inspect: the game's key is not the project's; build it with --key %s\n",
                key_shown(opts.key).c_str());  // a damaged game's key may hold any byte
  return x.all ? kInspectOk : kInspectFailed;
}

}  // namespace

InspectRun extract_setup(CLI::App& sub, const InspectOptions& opts) {
  auto dir = std::make_shared<std::string>();
  auto seconds = std::make_shared<int>(kTimeLimitSeconds);
  sub.add_option("SRC_DIR", *dir, "the source folder to make (absent or empty)")->required();
  sub.add_option("--time-limit", *seconds, "stop, leaving nothing, after this many seconds")
      ->check(CLI::Range(0, 3600))
      ->capture_default_str();
  return [&opts, dir, seconds] { return extract_run(opts, *dir, *seconds); };
}
