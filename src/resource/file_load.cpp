// Whole game files for the running game: the load that prompts until it has the file.
#include <cerrno>

#include "core/errors.h"
#include "core/game.h"
#include "resource/resource.h"

std::optional<std::string> game_file_find(Game& g, const std::string& name) {
  auto& listing = g.res.listing;
  if (!listing) {
    listing = game_dir_list(g.settings.game_dir);
    ++g.res.listings_taken;
  }
  if (auto found = listed_name(*listing, name)) return game_dir_join(g.settings.game_dir, *found);
  return std::nullopt;
}

std::string game_file_path(Game& g, const std::string& name) {
  return game_file_find(g, name).value_or(game_dir_join(g.settings.game_dir, name));
}

OpenFile game_file_open(Game& g, const std::string& name) {
  if (auto path = game_file_find(g, name)) return game_file_open(*path);
  return {nullptr, FileError{FileError::Kind::missing, ENOENT}};
}

void game_dir_relist(Game& g) { g.res.listing.reset(); }

std::vector<uint8_t> file_load(Game& g, const std::string& name, size_t limit) {
  for (;;) {
    FileBytes r = file_read_opened(game_file_open(g, name), limit);
    if (r.error.kind == FileError::Kind::missing) {
      g.text.escape_char = '@';  // stays so for the rest of the run
      if (message_box(g, cant_find_text(name), {.must_answer = true}) == 0) program_exit(g);
      game_dir_relist(g);
      continue;
    }
    if (r.error.kind == FileError::Kind::unopenable) {
      // The file is there but will not open: say why, and try again after ENTER.
      if (disk_error_prompt(g, r.error) == 0) program_exit(g);
      game_dir_relist(g);
      continue;
    }
    g.res.last_size = uint16_t(r.size);
    if (r.error) {
      if (disk_error_prompt(g, r.error) == 0) program_exit(g);
      // Go on with what was read: the buffer and last_size describe only those bytes.
      g.res.last_size = uint16_t(r.data.size());
    }
    return std::move(r.data);
  }
}
