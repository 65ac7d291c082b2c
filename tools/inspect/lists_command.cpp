// tarnwick-inspect GAME_DIR words | objects [--json]: the vocabulary and the inventory items.
#include <cstdio>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "decompiler/list_decompile.h"
#include "game_reader.h"
#include "inspect.h"
#include "run/state_json.h"

namespace {

// A game text as JSON: each byte the character of the same number.
std::string json_text(const std::string& bytes) { return latin1_to_utf8(bytes.data(), bytes.size()); }

// The file `name` of the game, or the status after saying why there is none.
InspectFile file_needed(const InspectOptions& opts, const char* name) {
  // inspect_file reports a missing file as kInspectOk without data. That becomes a failure here,
  // so a caller that sees kInspectOk may dereference `data`.
  InspectFile f = inspect_file(opts, name);
  if (f.status == kInspectOk && !f.data) f.status = inspect_fail(kInspectFailed, opts.game_dir + ": " + name + " is missing");
  return f;
}

int words_run(const InspectOptions& opts, bool json) {
  const InspectFile f = file_needed(opts, kWordsFile);
  if (f.status != kInspectOk) return f.status;
  std::string problem;
  const std::optional<WordList> list = words_read(*f.data, &problem);
  if (!list) return inspect_fail(kInspectFailed, opts.game_dir + ": " + problem);
  // Grouping by number puts synonyms on one row, and the map sorts the rows. With "get" and "take"
  // both numbered 5, the row reads "    5: get, take".
  std::map<uint16_t, std::vector<std::string>> by_number;
  for (const auto& [word, num] : *list) by_number[num].push_back(word);
  if (json) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& [num, words] : by_number) {
      nlohmann::ordered_json texts = nlohmann::ordered_json::array();
      // The JSON library throws on strings that are not valid UTF-8 when it dumps them, so the
      // bytes are converted first. The plain listing below prints them as they are.
      for (const std::string& w : words) texts.push_back(json_text(w));
      out.push_back({{"number", num}, {"words", texts}});
    }
    std::printf("%s\n", out.dump(2).c_str());
    return kInspectOk;
  }
  for (const auto& [num, words] : by_number) {
    std::printf("%5u:", unsigned(num));
    for (size_t i = 0; i < words.size(); ++i) std::printf("%s%s", i ? ", " : " ", words[i].c_str());
    std::printf("\n");
  }
  return kInspectOk;
}

int objects_run(const InspectOptions& opts, bool json) {
  const InspectFile f = file_needed(opts, kObjectFile);
  if (f.status != kInspectOk) return f.status;
  std::string problem;
  const std::optional<ObjectList> list = objects_read(*f.data, opts.key, &problem);
  if (!list) return inspect_fail(kInspectFailed, opts.game_dir + ": " + problem);
  // A count of 0 stands for 256; other values are shown unchanged, so 17 stays 17.
  const int count = list->object_count == 0 ? 256 : list->object_count;  // the byte holds count - 1
  if (json) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    // The item number is its position in the list, so no entry may be skipped here. The room stays
    // a plain number, with 255 not translated as it is in the text listing.
    for (size_t i = 0; i < list->items.size(); ++i)
      items.push_back({{"num", i}, {"name", json_text(list->items[i].name)}, {"room", list->items[i].room}});
    std::printf("%s\n", nlohmann::ordered_json{{"objects", count}, {"items", items}}.dump(2).c_str());
    return kInspectOk;
  }
  // The column widths must match the row format below. "carried" fills the seven characters of the
  // room column exactly.
  std::printf("objects %d\n%4s  %-7s  %s\n", count, "item", "room", "name");
  for (size_t i = 0; i < list->items.size(); ++i) {
    const ItemSpec& item = list->items[i];
    // Room 255 marks an item the player holds; room 12, for one, prints as "12".
    const std::string room = item.room == 255 ? "carried" : std::to_string(item.room);
    std::printf("%4zu  %-7s  %s\n", i, room.c_str(), item.name.c_str());
  }
  return kInspectOk;
}

}  // namespace

InspectRun words_setup(CLI::App& sub, const InspectOptions& opts) {
  // Shared because the flag is written during parsing, after this function has returned, and read
  // later by the returned function.
  auto json = std::make_shared<bool>(false);
  sub.add_flag("--json", *json, "print the words as JSON");
  return [&opts, json] { return words_run(opts, *json); };
}

InspectRun objects_setup(CLI::App& sub, const InspectOptions& opts) {
  auto json = std::make_shared<bool>(false);
  sub.add_flag("--json", *json, "print the items as JSON");
  // `opts` is captured by reference, so the run sees the key that main settles on after parsing.
  // The options object must outlive this function.
  return [&opts, json] { return objects_run(opts, *json); };
}
