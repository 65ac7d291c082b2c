// Program entry: reads the command line, picks the backend and runs the game.
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
constexpr int kWriteError = 1;

struct Options {
  bool headless = false;
  std::string cycles;  // a plain decimal count, checked by decimal_parse
  std::string script, screenshot, state, wav, key, game_dir = ".";
  std::string sound = "sample";
  bool key_given = false;
  bool cycles_given = false;  // --cycles 0 ends before the first cycle
  bool script_given = false;  // --script '' names no file: refused, not ignored
};

bool is_directory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Only digits, and a count that fits: no sign, no base prefix, no empty value.
bool decimal_parse(const std::string& text, uint64_t& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// A test-only setting: TARNWICK_TEST_SEED (1 to 65535) seeds the random numbers, so that a
// window run and a headless run of the same game and cycles show the same picture.
void test_seed_apply(Game& g) {
  const char* seed = std::getenv("TARNWICK_TEST_SEED");
  uint64_t value = 0;
  if (seed != nullptr && decimal_parse(seed, value) && value > 0 && value <= 0xFFFF)
    g.logic.random_seed = uint16_t(value);
}

bool screenshot_write(Platform& p, const std::string& path) {
  if (p.surface_must_lock() && !p.surface_lock()) return false;
  bool ok = png_write_rgb565(path, p.surface_pixels(), kSurfaceWidth, kSurfaceHeight, p.surface_pitch());
  if (p.surface_must_lock()) p.surface_unlock();
  return ok;
}

// Says why a file could not be written; false, for the caller's status.
bool write_failed(const std::string& path) {
  std::fprintf(stderr, "tarnwick: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
  return false;
}

int run(const Options& o, Settings settings) {
  std::unique_ptr<Platform> platform;
  HeadlessPlatform* headless = nullptr;
  if (o.headless) {
    auto backend = std::make_unique<HeadlessPlatform>();
    std::string error;
    if (o.script_given && !backend->load_script(o.script, error)) {
      std::fprintf(stderr, "tarnwick: %s\n", error.c_str());
      return kUsageError;
    }
    if (!o.wav.empty() && !backend->set_wav_path(o.wav, error)) {
      std::fprintf(stderr, "tarnwick: %s\n", error.c_str());
      return kUsageError;
    }
    backend->signals_catch();  // Ctrl+C and SIGTERM end the run as a quit does
    headless = backend.get();
    platform = std::move(backend);
  } else {
    platform = std::make_unique<SdlPlatform>();
  }
  auto game = std::make_unique<Game>(*platform, std::move(settings));
  Game& g = *game;
  test_seed_apply(g);
  bool written = true;  // every output file so far was written
  if (headless)
    headless->state_writer = [&g, &written](const std::string& path) {
      if (!state_json_write(g, path)) written = write_failed(path);
    };
  int status = program_run(g);
  if (headless && headless->script_write_failed()) written = false;
  if (!o.state.empty() && !state_json_write(g, o.state)) written = write_failed(o.state);
  if (!o.screenshot.empty() && !screenshot_write(*platform, o.screenshot))
    written = write_failed(o.screenshot);
  game.reset();
  if (headless && !headless->finish()) written = write_failed(o.wav);
  return status == 0 && !written ? kWriteError : status;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Tarnwick: runs a game in the version 2 game-data format from its directory."};
  Options o;
  app.add_flag("--headless", o.headless, "no window, no audio device, virtual clock");
  auto* cycles = app.add_option("--cycles", o.cycles, "end (status 0) after N cycles")
      ->check([](const std::string& v) {
        uint64_t n = 0;
        return decimal_parse(v, n) ? std::string() : "must be a decimal count of cycles";
      });
  auto* script = app.add_option("--script", o.script, "scripted input (headless)");
  app.add_option("--screenshot", o.screenshot, "write the 320x200 screen as PNG at exit");
  app.add_option("--state", o.state, "write the game state as JSON at exit");
  app.add_option("--wav", o.wav, "write the audio output as WAV (headless)");
  app.add_option("--sound", o.sound, "sample: the tone sample's mixers; chip: four voices synthesised")
      ->check(CLI::IsMember({"sample", "chip"}));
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
  o.script_given = script->count() > 0;
  if ((o.script_given || !o.wav.empty()) && !o.headless) {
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
  settings.sound_mode = o.sound == "chip" ? SoundMode::chip : SoundMode::sample;
  if (o.cycles_given) {
    uint64_t limit = 0;
    decimal_parse(o.cycles, limit);  // checked by the parser
    settings.cycle_limit = limit;
  }
  return run(o, std::move(settings));
}
