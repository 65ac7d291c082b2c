// The four resource directories: loading at game start and the lookup of an entry.
#include "core/errors.h"
#include "core/game.h"
#include "resource/resource.h"

void dirs_load(Game& g) {
  // Past 256 entries no resource number reaches: a huge file costs no more than that.
  for (ResType t : kResTypes) g.res.dirs[size_t(t)] = file_load(g, res_dir_file(t), kDirFileMax);
}

std::optional<DirEntry> dir_entry_at(const std::vector<uint8_t>& dir, uint16_t n) {
  const size_t at = size_t(n) * kDirEntrySize;
  if (at + kDirEntrySize > dir.size()) return std::nullopt;  // past the end of the file: absent
  DirEntry e{{dir[at], dir[at + 1], dir[at + 2]}};
  if (dir_entry_absent(e)) return std::nullopt;
  return e;
}

DirEntry dir_lookup(Game& g, ResType type, uint16_t n) {
  if (auto e = dir_entry_at(g.res.dirs[size_t(type) & 3], n)) return *e;
  // The program ends after it: the window waits so that the player can read why.
  message_box(g, std::string(res_type_word(type)) + " " + std::to_string(n) + " not found", {.must_answer = true});
  program_exit(g);
}
