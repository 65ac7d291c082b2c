// Program entry of the web page: runs the game the page put in the in-memory file system.
// tarnwick.js main(GAME_DIR, SAVES, sample|chip); the page then calls the exports below.
// The game's saves go to SAVES/GAME, GAME being named as on the desktop: the id the game
// sets with set.game.id, else GAME_DIR's folder name.
#include <dirent.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "run/run.h"
#include "core/game.h"
#include "core/save_dir.h"
#include "core/settings.h"
#include "platform/web/web_platform.h"
#include "resource/key_recovery.h"
#include "save/save.h"

namespace {
// The page's callbacks reach the one running game's backend through this pointer; it is
// null before the game starts and after it ends.
WebPlatform* running = nullptr;

// The page learns that the game has ended, and with what status: main returns long after
// the page's call to it did, as every sleep returned to the browser on the way.
EM_JS(void, page_ended, (int status), {
  if (Module.twEnded) Module.twEnded(status);
});
// The page learns where the game's saves are, for Download save and Upload save.
EM_JS(void, page_saves, (const char* dir), {
  if (Module.twSaves) Module.twSaves(UTF8ToString(dir));
});

// Pages before the game's id named the save folder by the game's folder alone: the saves
// found there that the id's folder lacks are copied to it, so that they are still listed.
// (The C library's calls: std::filesystem's iteration and copying would add a third to the
// engine's download.)
bool file_copy(const std::string& from, const std::string& to) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (in == nullptr) return false;
  std::FILE* out = std::fopen(to.c_str(), "wb");
  bool ok = out != nullptr;
  char buffer[8192];
  for (size_t n; ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) ok = std::fwrite(buffer, 1, n, out) == n;
  std::fclose(in);
  if (out != nullptr && std::fclose(out) != 0) ok = false;
  if (!ok) std::remove(to.c_str());
  return ok;
}

void saves_gather(const std::string& from, const std::string& to) {
  DIR* dir = from == to ? nullptr : opendir(from.c_str());
  if (dir == nullptr) return;
  mkdir(to.c_str(), 0777);
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    struct stat st {};
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) continue;
    if (stat((from + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (stat((to + "/" + name).c_str(), &st) == 0) continue;  // the id's own save wins
    file_copy(from + "/" + name, to + "/" + name);
  }
  closedir(dir);
}

// Pages before the saves were filed by the game's id kept every game's files in a folder
// named "game", so that the saves of a game that sets no id were recorded as that game's.
// Once the game has run its first cycle without naming itself, such saves in its folder are
// rewritten to record the name it goes by now, and can be restored; a game that sets an id
// still refuses them. A damaged file is left as it is, for the restore window to report.
constexpr const char* kOldUnnamedId = "game";

void saves_adopt_unnamed(const Game& game) {
  const std::string name = save_game_name(game);
  if (!game.core.game_id.empty() || name == kOldUnnamedId) return;
  const std::string& dir = game.settings.save_dir;
  DIR* listing = opendir(dir.c_str());
  if (listing == nullptr) return;
  std::vector<std::string> files;
  while (const dirent* e = readdir(listing)) files.emplace_back(e->d_name);
  closedir(listing);
  for (const std::string& file : files) {
    const std::string path = dir + "/" + file;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const auto bytes = file_read_all(path);
    std::string id, description;
    SaveRecord record;
    if (!bytes || !save_peek(*bytes, id, description) || id != kOldUnnamedId || save_decode(*bytes, record)) continue;
    record.game_id = name;
    file_write_atomic(path, save_encode(record));
  }
}

// The save folder follows the name the game goes by: once it sets its id, the id's folder.
void saves_follow(Game& game, const std::string& saves) {
  const std::string dir = saves + "/" + save_game_name(game);
  if (dir == game.settings.save_dir) return;
  if (!game.settings.save_dir.empty()) saves_gather(game.settings.save_dir, dir);
  mkdir(dir.c_str(), 0777);  // listed by the page before the first save
  game.settings.save_dir = dir;
  page_saves(dir.c_str());
}
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void web_key(const char* name, int down) {
  if (running != nullptr && name != nullptr) running->key(name, down != 0);
}
EMSCRIPTEN_KEEPALIVE void web_quit() {
  if (running != nullptr) running->quit();
}
EMSCRIPTEN_KEEPALIVE void web_audio_fill(uint8_t* stream, int len) {
  if (running != nullptr && stream != nullptr && len > 0) running->audio_fill(stream, len);
}
}

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "tarnwick: the page gives the game's folder and the saves' folder\n");
    return 2;
  }
  Settings settings;
  std::string how;
  if (std::string refused = key_choose_for_game(nullptr, argv[1], settings.key, how);
      !refused.empty()) {
    std::fprintf(stderr, "tarnwick: %s\n", refused.c_str());
    page_ended(2);
    return 2;
  }
  settings.game_dir = argv[1];
  const std::string saves = argv[2];
  if (argc > 3 && std::string(argv[3]) == "chip") settings.sound_mode = SoundMode::chip;
  auto platform = std::make_unique<WebPlatform>();
  running = platform.get();
  int status = 0;
  {
    auto game = std::make_unique<Game>(*platform, std::move(settings));
    saves_follow(*game, saves);
    platform->title_changed = [&game, &saves] { saves_follow(*game, saves); };
    platform->first_cycle_done = [&game] { saves_adopt_unnamed(*game); };
    status = program_run(*game);
    platform->title_changed = nullptr;
    platform->first_cycle_done = nullptr;
  }
  running = nullptr;
  page_ended(status);
  return status;
}
