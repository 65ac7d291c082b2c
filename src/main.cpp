// Program entry: reads the command line, picks the backend and runs the game.
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>

#include "core/core.h"
#include "core/game.h"
#include "core/state_json.h"
#include "platform/headless/headless_platform.h"
#include "platform/png_writer.h"
#include "platform/sdl/sdl_platform.h"

namespace {
constexpr int kUsageError = 2;

struct Options {
  bool headless = false;
  uint64_t cycles = 0;
  std::string script, screenshot, state, wav, key, game_dir = ".";
  bool key_given = false;
  bool cycles_given = false;  // --cycles 0 ends before the first cycle
};

bool is_directory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool screenshot_write(Platform& p, const std::string& path) {
  if (p.surface_must_lock() && !p.surface_lock()) return false;
  bool ok = png_write_rgb565(path, p.surface_pixels(), 320, 200, p.surface_pitch());
  if (p.surface_must_lock()) p.surface_unlock();
  return ok;
}

int run(const Options& o, Settings settings) {
  std::unique_ptr<Platform> platform;
  if (o.headless) {
    auto headless = std::make_unique<HeadlessPlatform>();
    std::string error;
    if (!o.script.empty() && !headless->load_script(o.script, error)) {
      std::fprintf(stderr, "tarnwick: %s\n", error.c_str());
      return kUsageError;
    }
    if (!o.wav.empty() && !headless->set_wav_path(o.wav, error)) {
      std::fprintf(stderr, "tarnwick: %s\n", error.c_str());
      return kUsageError;
    }
    headless->end_with_script(!o.cycles_given);
    platform = std::move(headless);
  } else {
    platform = std::make_unique<SdlPlatform>();
  }
  auto game = std::make_unique<Game>(*platform, std::move(settings));
  Game& g = *game;
  platform->state_writer = [&g](const std::string& path) {
    if (!state_json_write(g, path)) std::fprintf(stderr, "tarnwick: cannot write %s\n", path.c_str());
  };
  int status = program_run(g);
  if (!o.state.empty() && !state_json_write(g, o.state))
    std::fprintf(stderr, "tarnwick: cannot write %s\n", o.state.c_str());
  if (!o.screenshot.empty() && !screenshot_write(*platform, o.screenshot))
    std::fprintf(stderr, "tarnwick: cannot write %s\n", o.screenshot.c_str());
  game.reset();
  if (auto* headless = dynamic_cast<HeadlessPlatform*>(platform.get()); headless && !headless->finish())
    std::fprintf(stderr, "tarnwick: cannot write %s\n", o.wav.c_str());
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Tarnwick: runs a game in the version 2 game-data format from its directory."};
  Options o;
  app.add_flag("--headless", o.headless, "no window, no audio device, virtual clock");
  // The parser would take "-3" as a huge unsigned count: a minus sign is refused here.
  auto* cycles = app.add_option("--cycles", o.cycles, "end (status 0) after N cycles")
      ->check([](const std::string& v) {
        return v.find('-') == std::string::npos ? std::string() : "must not be negative";
      });
  app.add_option("--script", o.script, "scripted input (headless)");
  app.add_option("--screenshot", o.screenshot, "write the 320x200 screen as PNG at exit");
  app.add_option("--state", o.state, "write the game state as JSON at exit");
  app.add_option("--wav", o.wav, "write the audio output as WAV (headless)");
  auto* key = app.add_option("--key", o.key, "the scrambling key of the game's files");
  app.add_option("GAME_DIR", o.game_dir, "the game's directory (default: the current one)");
  app.set_version_flag("--version", "tarnwick " TARNWICK_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int status = app.exit(e);
    return status == 0 ? 0 : kUsageError;
  }
  o.key_given = key->count() > 0;
  o.cycles_given = cycles->count() > 0;
  if ((!o.script.empty() || !o.wav.empty()) && !o.headless) {
    std::fprintf(stderr, "tarnwick: --script and --wav need --headless\n");
    return kUsageError;
  }
  if (!is_directory(o.game_dir)) {
    std::fprintf(stderr, "tarnwick: %s is not a game directory (no such directory)\n",
                 o.game_dir.c_str());
    return kUsageError;
  }
  Settings settings;
  if (std::string refused = key_choose(o.key_given ? &o.key : nullptr, settings.key);
      !refused.empty()) {
    std::fprintf(stderr, "tarnwick: %s\n", refused.c_str());
    return kUsageError;
  }
  settings.game_dir = o.game_dir;
  if (o.cycles_given) settings.cycle_limit = o.cycles;
  return run(o, std::move(settings));
}
