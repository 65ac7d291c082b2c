// Whole game files for the running game: the load that prompts until it has the file.
#include "core/errors.h"
#include "core/game.h"
#include "resource/resource.h"

std::string game_file_path(const Game& g, const std::string& name) {
  return game_file_path(g.settings.game_dir, name);
}

std::vector<uint8_t> file_load(Game& g, const std::string& name, size_t limit) {
  for (;;) {
    FileBytes r = game_file_read(g.settings.game_dir, name, limit);
    if (r.error.kind == FileError::Kind::missing) {
      g.text.escape_char = '@';  // stays so for the rest of the run
      if (message_box(g, cant_find_text(name)) == 0) program_exit(g);
      continue;
    }
    if (r.error.kind == FileError::Kind::unopenable) {
      // The file is there but will not open: say why, and try again after ENTER.
      if (disk_error_prompt(g, r.error) == 0) program_exit(g);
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
