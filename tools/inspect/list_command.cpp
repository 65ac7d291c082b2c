// tarnwick-inspect GAME_DIR list: every resource with its volume, offset and length.
#include <cstdio>

#include "game_reader.h"
#include "inspect.h"

namespace {
int list_run(const InspectOptions& opts) {
  GameDir game;
  std::string error;
  if (!game_dir_open(opts.game_dir, game, error)) return inspect_fail(kInspectFailed, error);
  std::printf("%-8s %4s  %-6s %-8s  %s\n", "type", "num", "volume", "offset", "length");
  for (ResType t : kResTypes) {
    const auto& dir = game.dirs[size_t(t)];
    if (!dir) {
      std::printf("%-8s    -  %s is missing\n", res_type_word(t), res_dir_file(t));
      continue;
    }
    for (size_t n = 0; n < dir_entry_count(*dir); ++n) {
      const auto where = dir_entry_at(*dir, uint16_t(n));
      if (!where) continue;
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
}  // namespace

InspectRun list_setup(CLI::App&, const InspectOptions& opts) {
  return [&opts] { return list_run(opts); };
}
