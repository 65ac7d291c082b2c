// Program entry of the web page: runs the game the page put in the in-memory file system.
// tarnwick.js main(GAME_DIR, SAVE_DIR, sample|chip); the page then calls the exports below.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "run/run.h"
#include "core/game.h"
#include "platform/web/web_platform.h"
#include "core/settings.h"
#include "resource/key_recovery.h"

namespace {
// The page's callbacks reach the one running game's backend through this pointer; it is
// null before the game starts and after it ends.
WebPlatform* running = nullptr;

// The page learns that the game has ended, and with what status: main returns long after
// the page's call to it did, as every sleep returned to the browser on the way.
EM_JS(void, page_ended, (int status), {
  if (Module.twEnded) Module.twEnded(status);
});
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
  settings.save_dir = argv[2];
  if (argc > 3 && std::string(argv[3]) == "chip") settings.sound_mode = SoundMode::chip;
  auto platform = std::make_unique<WebPlatform>();
  running = platform.get();
  int status = 0;
  {
    auto game = std::make_unique<Game>(*platform, std::move(settings));
    status = program_run(*game);
  }
  running = nullptr;
  page_ended(status);
  return status;
}
