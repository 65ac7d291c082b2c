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
    if (!game.dirs[size_t(t)]) {
      std::printf("%-8s    -  %s is missing\n", res_type_word(t), res_dir_name(t));
      continue;
    }
    for (int n = 0; n < dir_entries(game, t); ++n) {
      const auto where = resource_locate(game, t, n);
      if (!where) continue;
      std::printf("%-8s %4d  vol.%-2u 0x%05X  ", res_type_word(t), n, unsigned(where->volume),
                  unsigned(where->offset));
      const ResourceRead r = resource_read(game, *where);
      if (r.ok) {
        std::printf("%zu\n", r.data.size());
      } else {
        std::printf("cannot be read: %s\n", r.problem.c_str());
      }
    }
  }
  return kInspectOk;
}
}  // namespace

InspectRun list_setup(CLI::App&, const InspectOptions& opts) {
  return [&opts] { return list_run(opts); };
}
