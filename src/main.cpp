// Program entry: reads the command line, picks the backend and runs the game.
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/save_dir.h"
#include "core/settings_file.h"
#include "platform/headless/headless_platform.h"
#include "platform/png_writer.h"
#ifndef TARNWICK_HEADLESS_ONLY  // the WebAssembly build for node has no window
#include "platform/sdl/sdl_platform.h"
#endif
#include "platform/sdl/window_layout.h"
#include "resource/game_files.h"
#include "resource/key_recovery.h"
#include "run/run.h"
#include "run/state_json.h"

namespace {
constexpr int kUsageError = 2;
constexpr int kWriteError = 1;
constexpr int kStartError = 1;  // no game, or a game stopped at a file or disk prompt

struct Options {
  bool headless = false;
  std::string cycles;  // a plain decimal count, checked by decimal_parse
  std::string script, screenshot, state, wav, key, save_dir, game_dir = ".";
  std::string sound;  // "" when --sound is not given: the settings file decides
  bool no_sound = false;
  bool key_given = false;
  bool cycles_given = false;  // --cycles 0 ends before the first cycle
  bool script_given = false;  // --script '' names no file: refused, not ignored
  bool show_key = false;
  int scale = 0;
  bool aspect = false, no_aspect = false, fullscreen = false;
};

// What --help says after the options: the keys the interpreter itself handles, and where
// the settings and the saves live.
constexpr const char* kHelpFooter = R"(
Keys the interpreter handles itself (the game sees none of them):
  Alt+Enter             switch between the window and the full screen
  the close button      asks whether to end the game, as the game's own quit does
  Ctrl+C (terminal)     ends the run at once (status 0), as SIGTERM does

The scrambling key: --key, else the environment variable TARNWICK_KEY, else the key is
recovered from the game's own message texts (--show-key tells how); a game without
messages runs with the project's own key.

Settings: $XDG_CONFIG_HOME/tarnwick/settings.ini (default ~/.config/tarnwick/settings.ini)
may set scale, aspect, fullscreen (yes or no), sound (sample, chip or off) and save_dir; a
[GAME] section (the game directory's name) sets them for one game. Options win.
Saves: saved games go where save_dir or --save-dir says (~ is the home folder), else to
$XDG_DATA_HOME/tarnwick/GAME; never into the game directory.)";

// The game's name for the title: the name of its directory, "." and "dir/" included.
std::string dir_name(const std::string& dir) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(dir, ec), ec);
  if (ec) p = dir;
  if (p.filename().empty()) p = p.parent_path();
  return p.filename().string();
}

// The settings file, then the options that were given: the command line wins. The save
// folder is settled once, here.
void file_and_option_settings(const Options& o, Settings& s) {
  std::vector<std::string> problems;
  settings_file_apply(settings_file_path(), dir_name(o.game_dir), s, problems);
  for (const std::string& p : problems) std::fprintf(stderr, "tarnwick: %s\n", p.c_str());
  if (o.scale != 0) s.scale = o.scale;
  if (o.aspect) s.aspect = true;
  if (o.no_aspect) s.aspect = false;
  if (o.fullscreen) s.fullscreen = true;
  if (!o.sound.empty()) {
    s.sound_mode = o.sound == "chip" ? SoundMode::chip : SoundMode::sample;
    s.sound_off = false;
  }
  if (o.no_sound) s.sound_off = true;
  if (!o.save_dir.empty()) s.save_dir = home_expanded(o.save_dir);
  std::vector<std::string> notes;
  save_dir_settle(s, notes);
  for (const std::string& n : notes) std::fprintf(stderr, "tarnwick: %s\n", n.c_str());
}

// An option that names a file or folder must name one: "" is a bad value, not "none".
std::string names_something(const std::string& value) {
  return value.empty() ? "must name a file or folder, not \"\"" : "";
}

// A fatal prompt's text on one line: its lines joined by spaces.
std::string one_line(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') c = ' ';
    if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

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
      return kWriteError;
    }
    backend->end_with_script(!o.cycles_given);
    backend->signals_catch();  // Ctrl+C and SIGTERM end the run as a quit does
    headless = backend.get();
    platform = std::move(backend);
  } else {
#ifdef TARNWICK_HEADLESS_ONLY
    std::fprintf(stderr, "tarnwick: this build runs --headless only\n");
    return kUsageError;
#else
    platform = std::make_unique<SdlPlatform>(
        WindowOptions{settings.scale, settings.aspect, settings.fullscreen});
#endif
  }
  platform->window_title(dir_name(settings.game_dir));
  auto game = std::make_unique<Game>(*platform, std::move(settings));
  Game& g = *game;
  test_seed_apply(g);
  bool written = true;  // every output file so far was written
  if (headless)
    headless->state_writer = [&g, &written](const std::string& path) {
      if (!state_json_write(g, path)) written = write_failed(path);
    };
  int status = program_run(g);
  // A script used up while a file or disk prompt waits: the game could not be played, and
  // a script or a CI job must be able to tell that from a clean run.
  if (status == 0 && headless && headless->input_exhausted() && !g.res.prompt_up.empty()) {
    std::fprintf(stderr, "tarnwick: the run ended at the prompt \"%s\"\n", one_line(g.res.prompt_up).c_str());
    status = kStartError;
  }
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
  app.add_option("--screenshot", o.screenshot, "write the 320x200 screen as PNG at exit")
      ->check(names_something);
  app.add_option("--state", o.state, "write the game state as JSON at exit")->check(names_something);
  app.add_option("--wav", o.wav, "write the audio output as WAV (headless)")->check(names_something);
  auto* sound = app.add_option("--sound", o.sound, "sample: the tone sample's mixers; chip: four voices synthesised")
      ->check(CLI::IsMember({"sample", "chip"}));
  app.add_flag("--no-sound", o.no_sound, "open no sound device; sounds end as if heard")->excludes(sound);
  auto* key = app.add_option("--key", o.key, "the scrambling key of the game's files");
  app.add_option("--save-dir", o.save_dir, "where saved games, log.txt and trace.txt go")
      ->check(names_something);
  app.add_flag("--show-key", o.show_key, "print the key that would be used and how it was found");
  app.add_option("--scale", o.scale, "the window N times 320x200 (default: the largest that fits)")
      ->check(CLI::Range(1, kScaleMax));
  auto* aspect = app.add_flag("--aspect", o.aspect, "the 4:3 picture: rows 1.2 times as tall (default)");
  app.add_flag("--no-aspect", o.no_aspect, "square pixels")->excludes(aspect);
  app.add_flag("--fullscreen", o.fullscreen, "the full screen, the image centred (Alt+Enter switches)");
  app.add_option("GAME_DIR", o.game_dir, "the game's directory (default: the current one)");
  app.footer(kHelpFooter);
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
  if (!listed_name(game_dir_list(o.game_dir), res_dir_file(ResType::logic))) {
    std::fprintf(stderr, "tarnwick: %s: no game here (no logdir)\n", o.game_dir.c_str());
    return kStartError;
  }
  Settings settings;
  std::string how;
  if (std::string refused = key_choose_for_game(o.key_given ? &o.key : nullptr, o.game_dir,
                                                settings.key, how);
      !refused.empty()) {
    std::fprintf(stderr, "tarnwick: %s\n", refused.c_str());
    return kUsageError;
  }
  if (o.show_key) {
    std::printf("key: %s\n%s\n", key_shown(settings.key).c_str(), how.c_str());
    return 0;
  }
  settings.game_dir = o.game_dir;
  file_and_option_settings(o, settings);
  if (o.cycles_given) {
    uint64_t limit = 0;
    decimal_parse(o.cycles, limit);  // checked by the parser
    settings.cycle_limit = limit;
  }
  return run(o, std::move(settings));
}
