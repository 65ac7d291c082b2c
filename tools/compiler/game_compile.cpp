// The game compiler: a source folder compiled into a game directory's files.
#include "compiler/game_compile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "bytecode/logic_decode.h"
#include "compiler/list_sources.h"
#include "compiler/picture_png.h"
#include "compiler/picture_source.h"
#include "compiler/sound_source.h"
#include "compiler/source_text.h"
#include "compiler/view_png.h"
#include "compiler/view_source.h"
#include "input/parser.h"
#include "logic/bytecode.h"
#include "resource/byte_order.h"

namespace fs = std::filesystem;

namespace {

// One resource's sources: the main file and its companion (priority image, side file).
struct Found {
  // `extension` runs from the first dot, so it is ".png" for 7.png; `companion` stays empty when
  // there is none.
  std::string main, extension, companion;
};

struct Folder {
  ResType type;
  const char* name;
  std::vector<std::string> mains;  // extensions of a resource's own source
  const char* companion;           // the extension of its optional companion, or ""
  const char* expected;
};

// N.bin, in every folder, is a resource kept as its exact bytes.
const Folder kFolders[] = {
    {ResType::logic, "logic", {".tws", ".bin"}, "", "N.tws or N.bin"},
    {ResType::picture, "picture", {".twp", ".png", ".bin"}, ".pri.png", "N.twp, N.png, N.pri.png or N.bin"},
    {ResType::view, "view", {".twv", ".png", ".bin"}, ".txt", "N.twv, N.png, N.txt or N.bin"},
    {ResType::sound, "sound", {".tsn", ".bin"}, "", "N.tsn or N.bin"},
};

// The sources of one folder by number; errors for names that are not sources.
std::map<int, Found> folder_scan(const fs::path& dir, const Folder& f, BuildErrors& errors) {
  // A folder that does not exist gives an empty map and no error, so a game may lack a whole kind
  // of resource.
  std::map<int, Found> found;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return found;
  // A directory is listed in no fixed order; the sorted set makes the same source win each time
  // and keeps the errors in the same order.
  std::set<fs::path> names;
  for (const auto& e : fs::directory_iterator(dir, ec)) names.insert(e.path());
  std::map<int, std::string> companions;
  for (const fs::path& p : names) {
    const std::string name = p.filename().string();
    if (name.empty() || name[0] == '.' || name.back() == '~') continue;  // hidden and backup files
    // Split at the first dot, so 7.pri.png gives the number 7 and the extension .pri.png.
    const size_t dot = name.find('.');
    const std::optional<int> n = dot == std::string::npos ? std::nullopt : number_parse(name.substr(0, dot), 0, 255);
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
    const bool is_main = std::find(f.mains.begin(), f.mains.end(), ext) != f.mains.end();
    // Writing the number back and comparing rejects other spellings such as 007, so a number has
    // one file name per extension.
    if (!n || (!is_main && ext != f.companion) || name.substr(0, dot) != std::to_string(*n)) {
      errors.push_back({p.string(), 0, 0, std::string("is not a source file name: expected ") + f.expected +
                                              " with N from 0 to 255"});
      continue;
    }
    if (!is_main) {
      companions[*n] = p.string();
    } else if (auto [it, fresh] = found.emplace(*n, Found{p.string(), ext, ""}); !fresh) {
      // emplace() keeps the first entry: of 5.bin and 5.tws the first in name order stays, and the
      // second is reported with the first's path.
      errors.push_back({p.string(), 0, 0, std::string(f.name) + " " + std::to_string(*n) + " is already given by " +
                                              it->second.main});
    }
  }
  for (const auto& [n, path] : companions) {
    auto it = found.find(n);
    if (it == found.end() || it->second.extension != ".png")
      errors.push_back({path, 0, 0, std::string("goes with ") + f.name + "/" + std::to_string(n) +
                                        ".png, which is not there"});
    else
      it->second.companion = path;
  }
  return found;
}

std::optional<std::vector<uint8_t>> bytes_read(const std::string& path, BuildErrors& errors) {
  std::string text;
  if (!file_read_text(path, text, errors)) return std::nullopt;
  return std::vector<uint8_t>(text.begin(), text.end());
}

// A byte of an absent entry in game.txt: two hexadecimal digits, as a dump shows it.
std::optional<uint8_t> hex_byte(const std::string& text) {
  // Both characters are checked before std::stoi, which would otherwise throw on text that is no
  // number, or accept a sign or a leading space.
  if (text.size() != 2 || !std::isxdigit(uint8_t(text[0])) || !std::isxdigit(uint8_t(text[1]))) return std::nullopt;
  return uint8_t(std::stoi(text, nullptr, 16));
}

// "logdir 12 FF FF 00": entry 12 of logdir is absent and stored as these bytes, not FF FF FF.
void absent_entry_compile(const SourceText& src, const SourceLine& l, ResType t, GameSpec& game) {
  // The result is tested only at the end, so a bad number does not keep the three bytes from being
  // checked as well.
  const auto n = token_number(src, l, l.tokens[1], 0, int(kDirEntryMax) - 1, "the entry's number");
  std::array<uint8_t, 3> bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = hex_byte(l.tokens[2 + i].text);
    if (!b || (i == 0 && *b < 0xF0))
      return src.error(l, l.tokens[2 + i], i == 0 ? "expected an absent entry's first byte, F0 to FF"
                                                  : "expected a byte as two hexadecimal digits (00 to FF)");
    bytes[i] = *b;
  }
  if (n) game.absent_entries[size_t(t)][uint16_t(*n)] = bytes;
}

// game.txt: "logdir 768" and the like, the size in bytes of a directory file that is
// longer than its entries need (padded with absent entries), and the absent entries that
// are not stored as FF FF FF.
void game_text_compile(const std::string& path, const std::string& text, GameSpec& game, BuildErrors& errors) {
  const SourceText src = source_text(path, text, errors);
  for (const SourceLine& l : src.lines) {
    if (l.tokens.empty()) continue;
    const auto dir = std::find_if(kResTypes.begin(), kResTypes.end(),
                                  [&](ResType t) { return l.tokens[0].text == res_dir_file(t); });
    // The number of tokens tells the two forms apart: 5 for an absent entry (file, entry number,
    // three bytes), 2 for a size.
    if (dir != kResTypes.end() && l.tokens.size() == 5) {
      absent_entry_compile(src, l, *dir, game);
      continue;
    }
    if (dir == kResTypes.end() || l.tokens.size() != 2) {
      src.error(l, l.tokens[0], "expected \"logdir N\", \"picdir N\", \"viewdir N\" or \"snddir N\": a directory's size in bytes");
      continue;
    }
    if (auto n = token_number(src, l, l.tokens[1], 0, int(kDirFileMax), "the directory's size in bytes"))
      game.dir_sizes[size_t(*dir)] = size_t(*n);
  }
}

// True when a logic tests said() with a word of the vocabulary (not anyword or rol).
bool logic_says_words(const std::vector<uint8_t>& resource) {
  if (resource.size() < 2) return false;
  // The code follows a 2-byte length, which a .bin file may overstate: a length of 50 in a 10-byte
  // resource is cut to 8, so the copy stays inside the data.
  const size_t length = std::min<size_t>(u16_le_read(resource.data()), resource.size() - 2);
  const std::vector<uint8_t> code(resource.begin() + 2, resource.begin() + 2 + long(length));
  // Only an if has a `cond`, so other instructions add nothing. In said's arguments word k starts
  // at 1 + 2k, after the count byte: two words make 5 bytes, and the loop reads at 1 and 3 and
  // stops at k = 2, as 6 is not below 5.
  for (const Instruction& in : logic_decode(code))
    for (const DecodedItem& item : in.cond)
      for (const DecodedTest& t : item)
        for (size_t k = 0; t.code == kTestSaid && 1 + 2 * k + 1 < t.args.size(); ++k)
          if (const uint16_t w = u16_le_read(&t.args[1 + 2 * k]); w != kSaidAnyWord && w != kSaidRestOfLine)
            return true;
  return false;
}

std::optional<std::vector<uint8_t>> text_compile(
    const std::string& path, BuildErrors& errors,
    std::optional<std::vector<uint8_t>> (*compile)(const std::string&, const std::string&, BuildErrors&)) {
  std::string text;
  if (!file_read_text(path, text, errors)) return std::nullopt;
  return compile(path, text, errors);
}

std::optional<std::vector<uint8_t>> resource_compile(ResType type, const Found& f, const GameFacts& facts,
                                                     const BuildOptions& options, BuildErrors& errors) {
  // Comes before the switch, so a .bin of any type bypasses the compiler for its kind.
  if (f.extension == ".bin") return bytes_read(f.main, errors);
  switch (type) {
    case ResType::logic:
      // `options.logic` is supplied by the caller and may be empty; the other kinds still compile
      // without it.
      if (!options.logic) {
        errors.push_back({f.main, 0, 0, "logic sources need the logic compiler, which this build lacks"});
        return std::nullopt;
      }
      // A caller that wants no warnings leaves the pointer null; they then go into a list that is
      // dropped here.
      if (BuildErrors ignored; !options.warnings) return options.logic(f.main, facts, options.key, errors, ignored);
      return options.logic(f.main, facts, options.key, errors, *options.warnings);
    case ResType::picture:
      if (f.extension == ".png") return picture_png_compile(f.main, f.companion, errors);
      return text_compile(f.main, errors, picture_compile);
    case ResType::view:
      if (f.extension == ".png") return view_png_compile(f.main, f.companion, errors);
      return text_compile(f.main, errors, view_text_compile);
    default:
      return text_compile(f.main, errors, sound_compile);
  }
}

}  // namespace

bool volumes_assign(std::vector<ResourceSpec>& resources, uint32_t limit, std::string& error) {
  // Volumes are filled in order with no return to an earlier one, so the order of `resources`
  // decides the layout. With a limit of 100, records of 60, 50 and 30 bytes go to volumes 0, 1 and
  // 1: 110 is too much for the first, 80 fits the second.
  uint8_t volume = 0;
  uint64_t used = 0;
  for (ResourceSpec& r : resources) {
    const uint64_t record = 5 + r.data.size();
    // An empty volume takes a record of whatever size: without `used > 0`, a first record larger
    // than the limit would leave volume 0 empty.
    if (used > 0 && used + record > limit) ++volume, used = 0;
    if (volume > 4) {
      error = "the resources do not fit in vol.0 to vol.4";
      return false;
    }
    r.volume = volume;
    used += record;
  }
  return true;
}

std::optional<GameSpec> game_compile(const std::string& src_dir, const BuildOptions& options, BuildErrors& errors) {
  // The caller's list may already hold errors, so success is judged by its growth, not by its
  // being empty.
  const size_t before = errors.size();
  std::error_code ec;
  if (!fs::is_directory(src_dir, ec)) {
    errors.push_back({src_dir, 0, 0, "is not a folder of game sources"});
    return std::nullopt;
  }
  GameSpec game;
  game.key = options.key;
  const fs::path root(src_dir);
  auto optional_text = [&](const char* name, std::string& text) {
    const fs::path p = root / name;
    return fs::exists(p, ec) && file_read_text(p.string(), text, errors);
  };
  const bool has_words = fs::exists(root / "words.txt", ec) || fs::exists(root / "words.bin", ec);
  GameFacts facts;  // what the logics are checked against
  if (std::string text; optional_text("words.txt", text)) {
    if (std::optional<WordList> w = words_layout_compile((root / "words.txt").string(), text, errors, game.words_layout))
      game.words = *w;
    else
      facts.words_broken = true;
  }
  // A vocabulary or object file that its source cannot give exactly is kept as its bytes.
  if (fs::exists(root / "words.bin", ec))
    if (auto bytes = bytes_read((root / "words.bin").string(), errors)) game.words_bytes = std::move(*bytes);
  if (fs::exists(root / "object.bin", ec))
    if (auto bytes = bytes_read((root / "object.bin").string(), errors)) game.object_bytes = std::move(*bytes);
  if (std::string text; optional_text("game.txt", text)) game_text_compile((root / "game.txt").string(), text, game, errors);
  // 0 means that no item exists, while no value means that the items are not known. object.bin
  // alone gives no value, because its bytes are not taken apart here.
  facts.item_count = 0;
  facts.object_count = game.object_count;
  if (game.object_bytes) facts.item_count = facts.object_count = std::nullopt;  // items not known by name
  if (std::string text; optional_text("objects.txt", text)) {
    if (std::optional<ObjectList> o = objects_compile((root / "objects.txt").string(), text, errors)) {
      game.items = o->items;
      game.object_count = o->object_count;
      game.share_names = o->share_names;
      facts.item_count = o->items.size();
      facts.object_count = o->object_count;
    } else {
      facts.item_count = facts.object_count = std::nullopt;  // its errors are reported; nothing to check against
    }
  }
  facts.words = word_numbers(game.words);
  std::vector<std::map<int, Found>> scans;  // every folder's names first: the logics are checked against them
  // Kept apart by folder and added in the loop below, so a folder's name errors stand just before
  // its compile errors.
  std::vector<BuildErrors> scan_errors(std::size(kFolders));
  for (size_t k = 0; k < std::size(kFolders); ++k)
    scans.push_back(folder_scan(root / kFolders[k].name, kFolders[k], scan_errors[k]));
  // The numbers come from file names alone, so a resource whose source fails to compile still
  // counts as present when the logics are checked.
  auto numbers = [&](ResType type) {
    std::set<int> out;
    for (size_t k = 0; k < scans.size(); ++k)
      if (kFolders[k].type == type)
        for (const auto& entry : scans[k]) out.insert(entry.first);
    return out;
  };
  facts.logics = numbers(ResType::logic);
  facts.views = numbers(ResType::view);
  facts.sounds = numbers(ResType::sound);
  for (size_t k = 0; k < scans.size(); ++k) {
    errors.insert(errors.end(), scan_errors[k].begin(), scan_errors[k].end());
    for (const auto& [n, found] : scans[k]) {
      // `facts` is reused for each resource, so this is set anew each time; it holds for logic 0
      // alone.
      facts.shared_messages = kFolders[k].type == ResType::logic && n == 0;
      // A failed resource is left out and the loop goes on, so one run reports the errors of all
      // sources.
      if (auto data = resource_compile(kFolders[k].type, found, facts, options, errors)) {
        // Without a vocabulary every typed word is unknown: a game whose logics wait for
        // words would silently understand nothing.
        if (kFolders[k].type == ResType::logic && !has_words && logic_says_words(*data))
          errors.push_back({found.main, 0, 0, "tests said() with words, but the source folder has no words.txt"});
        // The cast loses nothing, as folder_scan() takes 0 to 255 only. Volume 0 is a placeholder
        // until volumes_assign() runs.
        game.resources.push_back({kFolders[k].type, uint8_t(n), 0, std::move(*data)});
      }
    }
  }
  if (errors.size() != before) return std::nullopt;
  for (const ResourceSpec& r : game.resources)
    if (r.data.size() > 0xFFFF) {
      errors.push_back({src_dir, 0, 0, std::string(res_type_word(r.type)) + " " + std::to_string(r.num) + " is " +
                                           std::to_string(r.data.size()) + " bytes, over 65535"});
      return std::nullopt;
    }
  if (std::string error; !volumes_assign(game.resources, options.volume_limit, error)) {
    errors.push_back({src_dir, 0, 0, error});
    return std::nullopt;
  }
  return game;
}

bool game_write(const std::string& out_dir, const GameSpec& game, BuildErrors& errors) {
  std::error_code ec;
  auto fail = [&](const std::string& why) {
    errors.push_back({out_dir, 0, 0, why});
    return false;
  };
  // Noted before the folder is made, so undo() removes it only if this call created it.
  const bool existed = fs::exists(out_dir, ec);
  if (!existed && !fs::create_directories(out_dir, ec)) return fail("cannot be made: " + ec.message());
  if (!fs::is_directory(out_dir, ec)) return fail("is not a folder");
  fs::path tmp;
  // create_directory() returns false for a name already there, so a folder left by another run is
  // not reused; the next number is tried.
  for (int i = 0; tmp.empty() && i < 1000; ++i) {
    // Inside the output folder, so that the moves below stay on one file system, where a rename
    // needs no copying.
    fs::path p = fs::path(out_dir) / (".tarnwick-build-" + std::to_string(i));
    if (fs::create_directory(p, ec)) tmp = p;
  }
  if (tmp.empty()) return fail("no folder for the new files can be made in it");
  auto undo = [&](const std::string& why) {
    fs::remove_all(tmp, ec);
    // fs::remove() deletes a folder only when it is empty, so files already moved in are kept.
    if (!existed) fs::remove(out_dir, ec);
    return fail(why);
  };
  std::string error;
  // All files are complete in the temporary folder before the first is moved, so a failed write
  // leaves an existing game as it was.
  if (!write_game(tmp.string(), game, &error)) return undo(error);
  std::set<std::string> made;
  // The names are collected first, since renaming entries during the iteration would leave it open
  // what the iterator still shows. They also tell below which volumes belong to this build.
  for (const auto& e : fs::directory_iterator(tmp, ec)) made.insert(e.path().filename().string());
  for (const std::string& name : made) {
    fs::rename(tmp / name, fs::path(out_dir) / name, ec);
    if (ec) return undo("cannot move " + name + " into place: " + ec.message());
  }
  fs::remove_all(tmp, ec);
  for (int v = 1; v <= 4; ++v)  // volumes an earlier, larger build left behind
    if (const std::string name = "vol." + std::to_string(v); !made.count(name)) fs::remove(fs::path(out_dir) / name, ec);
  return true;
}
