// The four resource directories: loading at game start and the lookup of an entry.
#include "core/errors.h"
#include "core/game.h"
#include "resource/resource.h"

namespace {
constexpr const char* kDirFiles[4] = {"logdir", "picdir", "viewdir", "snddir"};
}

const char* res_type_word(ResType type) {
  static constexpr const char* kWords[4] = {"logic", "picture", "view", "sound"};
  return kWords[int(type) & 3];
}

void dirs_load(Game& g) {
  for (int t = 0; t < 4; ++t) g.res.dirs[t] = file_load(g, kDirFiles[t]);
}

std::optional<DirEntry> dir_entry_at(const std::vector<uint8_t>& dir, uint16_t n) {
  const size_t at = size_t(n) * 3;
  if (at + 3 > dir.size()) return std::nullopt;  // past the end of the file: absent
  DirEntry e{{dir[at], dir[at + 1], dir[at + 2]}};
  if (dir_entry_absent(e)) return std::nullopt;
  return e;
}

DirEntry dir_lookup(Game& g, ResType type, uint16_t n) {
  if (auto e = dir_entry_at(g.res.dirs[int(type) & 3], n)) return *e;
  message_box(g, std::string(res_type_word(type)) + " " + std::to_string(n) + " not found");
  program_exit(g);
}
