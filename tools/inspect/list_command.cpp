// tarnwick-inspect GAME_DIR list [--json]: every resource with its volume, offset and length.
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "game_reader.h"
#include "inspect.h"

namespace {
// Opens the game directory and walks the resource directories in kResTypes order, printing the
// present entries as a table or as one JSON object. Each entry's volume is actually read, so the
// length shown is that of the data obtained, and an unreadable resource is reported in its own
// row. Missing directories and unreadable resources do not change the status; the run fails when
// game_dir_open does.
int list_text(const GameDir& game) {
  std::printf("%-8s %4s  %-6s %-8s  %s\n", "type", "num", "volume", "offset", "length");
  for (ResType t : kResTypes) {
    const auto& dir = game.dirs[size_t(t)];
    if (!dir) {
      std::printf("%-8s    -  %s is missing\n", res_type_word(t), res_dir_file(t));
      continue;
    }
    for (size_t n = 0; n < dir_entry_count(*dir); ++n) {
      const auto where = dir_entry_at(*dir, uint16_t(n));
      // An absent entry prints nothing, so the numbers shown may jump, say from 3 to 7.
      if (!where) continue;
      // The line is left open here; the read below ends it with a length or a reason.
      std::printf("%-8s %4zu  %-6s 0x%05X  ", res_type_word(t), n,
                  volume_file(dir_entry_volume(*where)).c_str(), unsigned(dir_entry_offset(*where)));
      const VolumeRead r = volume_file_read(game.path, *where);
      if (r.fault == VolumeFault::none) {
        std::printf("%zu\n", r.data.size());
      } else {
        std::printf("cannot be read: %s\n", volume_problem(r, *where).c_str());
      }
    }
  }
  return kInspectOk;
}

// {"resources": [{"type", "num", "volume", "offset", and "length" or "error"}, ...],
//  "missing": [the directory files that are not there]}
int list_json(const GameDir& game) {
  nlohmann::ordered_json resources = nlohmann::ordered_json::array(), missing = nlohmann::ordered_json::array();
  for (ResType t : kResTypes) {
    const auto& dir = game.dirs[size_t(t)];
    if (!dir) {
      missing.push_back(res_dir_file(t));
      continue;
    }
    for (size_t n = 0; n < dir_entry_count(*dir); ++n) {
      const auto where = dir_entry_at(*dir, uint16_t(n));
      if (!where) continue;
      // The volume is given as a number, where the table gives its file name.
      nlohmann::ordered_json e = {{"type", res_type_word(t)}, {"num", n}, {"volume", dir_entry_volume(*where)},
                          {"offset", dir_entry_offset(*where)}};
      const VolumeRead r = volume_file_read(game.path, *where);
      // Exactly one of the two keys is set, so the presence of "error" marks a failed read.
      if (r.fault == VolumeFault::none) e["length"] = r.data.size();
      else e["error"] = volume_problem(r, *where);
      resources.push_back(std::move(e));
    }
  }
  std::printf("%s\n", nlohmann::ordered_json{{"resources", resources}, {"missing", missing}}.dump(2).c_str());
  return kInspectOk;
}

int list_run(const InspectOptions& opts, bool json) {
  GameDir game;
  std::string error;
  if (!game_dir_open(opts.game_dir, game, error)) return inspect_fail(kInspectFailed, error);
  return json ? list_json(game) : list_text(game);
}
}  // namespace

InspectRun list_setup(CLI::App& sub, const InspectOptions& opts) {
  auto json = std::make_shared<bool>(false);
  sub.add_flag("--json", *json, "print the list as JSON");
  return [&opts, json] { return list_run(opts, *json); };
}
