// Whole-game fuzzer: damaged copies of the fixture games and of compiled games given with
// --game (the demo game in `make fuzz`), each run headless with random keys
// and typed lines; no crash, no hang, no read or write outside a buffer (under the
// sanitizers), nothing written to the game directory.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "core/errors.h"
#include "core/game.h"
#include "fixture/fixture_game.h"
#include "platform/headless/headless_platform.h"
#include "run/run.h"
#include "sound/sound.h"
#include "writer/game_writer.h"

#if defined(__has_include)
#if __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define GAME_FUZZ_SANITIZED 1
#endif
#endif

namespace fs = std::filesystem;

namespace {
using Files = std::map<std::string, std::vector<uint8_t>>;
using Rng = std::mt19937_64;

// What the signal handler and the sanitizer's death callback need to say which game failed.
struct Failing {
  int saved_stderr = -1;
  char err_path[512] = {};
  char line[160] = {};
};
Failing failing;

void failing_report() {
  if (failing.saved_stderr < 0) return;
  dup2(failing.saved_stderr, 2);
  ssize_t ignored = write(2, failing.line, strlen(failing.line));
  const int fd = open(failing.err_path, O_RDONLY);
  char buf[4096];
  for (ssize_t n; fd >= 0 && (n = read(fd, buf, sizeof buf)) > 0;) ignored = write(2, buf, size_t(n));
  (void)ignored;
}

void on_alarm(int) {
  failing_report();
  const char text[] = "game_fuzz: the game hung (no end within the time limit)\n";
  ssize_t ignored = write(2, text, sizeof text - 1);
  (void)ignored;
  _exit(3);
}

Files files_of(const std::string& dir) {
  Files out;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    out[entry.path().filename().string()] =
        std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return out;
}

void files_write(const std::string& dir, const Files& files) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& [name, bytes] : files) {
    std::ofstream out(dir + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
}

size_t pick(Rng& rng, size_t n) { return n ? size_t(rng() % n) : 0; }

// The kind of damage, weighted so that most damaged games still start and run: a missing
// or cut file mostly ends the game at its start.
int damage_kind(Rng& rng) {
  static const int weights[7] = {30, 6, 4, 20, 15, 8, 17};  // the cases of mutate, in order
  int r = int(pick(rng, 100));
  for (int k = 0; k < 7; ++k)
    if ((r -= weights[k]) < 0) return k;
  return 0;
}

// A file picked at random, each as likely as its share of the game's bytes when
// `by_size`: byte damage then lands mostly in the volumes, as it would on a worn disk.
Files::iterator file_pick(Files& files, Rng& rng, bool by_size) {
  size_t total = 0;
  for (const auto& f : files) total += by_size ? f.second.size() : 1;
  size_t r = pick(rng, total);
  for (auto it = files.begin(); it != files.end(); ++it) {
    const size_t n = by_size ? it->second.size() : 1;
    if (r < n) return it;
    r -= n;
  }
  return files.begin();
}

// One damage to the game's files.
void mutate(Files& files, Rng& rng) {
  if (files.empty()) return;
  const int kind = damage_kind(rng);
  auto it = file_pick(files, rng, kind == 0 || kind == 4 || kind == 6);
  std::vector<uint8_t>& b = it->second;
  switch (kind) {
    case 0:  // bytes flipped
      for (size_t n = 1 + pick(rng, 8); n && !b.empty(); --n) b[pick(rng, b.size())] ^= uint8_t(1 + pick(rng, 255));
      break;
    case 1:  // truncated
      b.resize(pick(rng, b.size() + 1));
      break;
    case 2:  // missing
      files.erase(it);
      break;
    case 3: {  // a directory offset or volume bent
      static const char* const dirs[] = {"logdir", "picdir", "viewdir", "snddir"};
      auto d = files.find(dirs[pick(rng, 4)]);
      if (d == files.end() || d->second.size() < 3) break;
      std::vector<uint8_t>& dir = d->second;
      const size_t at = 3 * pick(rng, dir.size() / 3);
      const size_t which = pick(rng, 3);
      dir[at + which] = which == 0 ? uint8_t((pick(rng, 16) << 4) | pick(rng, 16)) : uint8_t(rng());
      break;
    }
    case 4:  // a run of random bytes
      if (!b.empty()) {
        const size_t at = pick(rng, b.size()), n = 1 + pick(rng, 64);
        for (size_t i = at; i < b.size() && i < at + n; ++i) b[i] = uint8_t(rng());
      }
      break;
    case 5:  // garbage at the end
      for (size_t n = 1 + pick(rng, 300); n; --n) b.push_back(uint8_t(rng()));
      break;
    default:  // a byte made small or large, as lengths and counts go wrong
      if (!b.empty()) b[pick(rng, b.size())] = rng() & 1 ? 0xFF : uint8_t(pick(rng, 3));
      break;
  }
}

// Random waits, keys and typed lines.
std::string random_script(Rng& rng) {
  static const char* const keys[] = {"ENTER", "ESC",  "UP",   "DOWN", "LEFT", "RIGHT", "HOME",
                                     "PGUP",  "PGDN", "END",  "KP5",  "TAB",  "SPACE", "F1",
                                     "F2",    "F3",   "F5",   "F9",   "F10",  "BACKSPACE", "a",
                                     "ALT+z", "SHIFT+x", "SCROLLLOCK"};
  static const char* const words[] = {"look", "get lamp", "look key", "get", "xyzzy", "lamp", "a",
                                      "get key", "get oil", "use oil", "open door", "inventory"};
  std::string s;
  for (size_t n = 4 + pick(rng, 40); n; --n) {
    switch (pick(rng, 4)) {
      case 0: s += "wait " + std::to_string(1 + pick(rng, 30)) + "\n"; break;
      case 1: s += "type " + std::string(words[pick(rng, sizeof words / sizeof words[0])]) + "\nkey ENTER\n"; break;
      case 2: s += "down " + std::string(keys[2 + pick(rng, 4)]) + "\nwait 3\nup " +
                   std::string(keys[2 + pick(rng, 4)]) + "\n"; break;
      default: s += "key " + std::string(keys[pick(rng, sizeof keys / sizeof keys[0])]) + "\n";
    }
  }
  return s;
}

// A game's budget of virtual time, ten minutes: 500 cycles take less unless the game sets
// a slow cycle delay (at the slowest, 255, a cycle takes 12.75 s). A damaged game can sleep
// far longer without hanging (shake.screen(255) over and over sleeps a minute a command),
// and in a headless run every such sleep costs real work, so the run is ended there, as a
// planned end, and counted.
constexpr uint64_t kVirtualMsBudget = 10ull * 60 * 1000;

// The headless backend; the window lines on standard error only when asked for.
class QuietPlatform : public HeadlessPlatform {
 public:
  explicit QuietPlatform(bool windows) : windows_(windows) {}
  void window_text(const std::string& text) override {
    if (windows_) HeadlessPlatform::window_text(text);
  }
  void delay(uint32_t ms) override {
    HeadlessPlatform::delay(ms);
    if (!out_of_time_ && ticks() >= kVirtualMsBudget) {
      out_of_time_ = true;
      throw ProgramExit{0};
    }
  }
  bool out_of_time() const { return out_of_time_; }

 private:
  bool windows_;
  bool out_of_time_ = false;
};

struct Totals {
  uint64_t games = 0, cycles = 0, failed = 0;
  uint64_t started = 0;  // games that ran a cycle (the others ended while starting)
  uint64_t full = 0;     // games that ran every cycle (the others ended: a prompt, quit, ...)
  uint64_t out_of_time = 0;  // games ended by the budget of virtual time
};

// Runs one damaged game; false when it broke a rule that the sanitizers do not watch.
bool game_run(const std::string& dir, const std::string& script, uint64_t cycles, bool windows,
              Totals& t) {
  const Files before = files_of(dir);
  QuietPlatform platform(windows);
  std::string error;
  if (!platform.set_script_text(script, error)) {
    std::fprintf(stderr, "game_fuzz: bad script: %s\n", error.c_str());
    return false;
  }
  Settings s;
  s.game_dir = dir;
  s.cycle_limit = cycles;
  Game g(platform, s);
  g.logic.step_budget = 100000;  // a logic that loops forever ends its run
  const int status = program_run(g);
  t.cycles += g.core.cycles;
  t.full += g.core.cycles == cycles;
  t.started += g.core.cycles > 0;
  t.out_of_time += platform.out_of_time();
  ++t.games;
  if (status != 0 && status != 1) {
    std::fprintf(stderr, "game_fuzz: exit status %d\n", status);
    return false;
  }
  if (files_of(dir) != before) {
    std::fprintf(stderr, "game_fuzz: the game directory was written\n");
    return false;
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Runs damaged copies of the fixture games (and of the games given) headless, each for some cycles."};
  uint64_t games = 1000, seed = 1, cycles = 500;
  double seconds = 0;
  std::string scratch = (fs::temp_directory_path() / ("tarnwick-game-fuzz-" + std::to_string(getpid()))).string();
  app.add_option("--games", games, "how many damaged games");
  app.add_option("--seed", seed, "the first game's seed (game i uses seed + i)");
  app.add_option("--cycles", cycles, "cycles each game runs at most");
  app.add_option("--seconds", seconds, "stop after this long, whatever --games says");
  app.add_option("--dir", scratch, "where the games are written");
  std::vector<std::string> game_dirs;
  app.add_option("--game", game_dirs, "a game directory to damage copies of too (repeatable)")->check(CLI::ExistingDirectory);
  bool verbose = false;
  app.add_flag("--verbose", verbose, "show the output of every game");
  CLI11_PARSE(app, argc, argv);

  const std::vector<uint8_t> tone = tone_generate();
  const std::vector<GameSpec> bases = {fixture_game_spec(), sixteen_object_room()};
  std::vector<Files> base_files;
  for (const GameSpec& spec : bases) {
    fs::remove_all(scratch + "/base");
    fs::create_directories(scratch + "/base");
    std::string error;
    if (!write_game(scratch + "/base", spec, &error)) {
      std::fprintf(stderr, "game_fuzz: %s\n", error.c_str());
      return 1;
    }
    base_files.push_back(files_of(scratch + "/base"));
  }
  for (const std::string& d : game_dirs) {
    Files files = files_of(d);
    files.erase(kToneFile);  // written undamaged beside every game
    base_files.push_back(std::move(files));
  }
  const std::string dir = scratch + "/game", err_path = scratch + "/stderr.txt";
  std::snprintf(failing.err_path, sizeof failing.err_path, "%s", err_path.c_str());
  failing.saved_stderr = dup(2);
  const int saved_stdout = dup(1);
#ifdef GAME_FUZZ_SANITIZED
  __sanitizer_set_death_callback(failing_report);
#endif
  signal(SIGALRM, on_alarm);

  Totals t;
  const auto start = std::chrono::steady_clock::now();
  for (uint64_t i = 0; i < games; ++i) {
    if (seconds > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
      break;
    Rng rng(seed + i);
    Files files = base_files[pick(rng, base_files.size())];
    for (size_t n = 1 + pick(rng, 3); n; --n) mutate(files, rng);
    files_write(dir, files);
    write_file(dir + "/" + kToneFile, tone);  // the tone sample, undamaged, beside the game
    const std::string script = random_script(rng);
    std::snprintf(failing.line, sizeof failing.line, "game_fuzz: game %llu (--seed %llu --games 1) failed:\n",
                  static_cast<unsigned long long>(i), static_cast<unsigned long long>(seed + i));
    // The game's own output goes to a file that is shown only when the game fails.
    const int out = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    close(out);
    alarm(60);
    const bool ok = game_run(dir, script, cycles, verbose, t);
    alarm(0);
    std::fflush(stdout);
    dup2(saved_stdout, 1);
    dup2(failing.saved_stderr, 2);
    if (verbose) {
      std::snprintf(failing.line, sizeof failing.line, "game_fuzz: game %llu (--seed %llu):\n",
                    static_cast<unsigned long long>(i), static_cast<unsigned long long>(seed + i));
      failing_report();
    }
    if (!ok) {
      failing_report();
      ++t.failed;
    }
  }
  fs::remove_all(scratch);
  using ull = unsigned long long;
  std::printf("game_fuzz: %llu games, %llu cycles run; %llu games started, %llu ran all %llu "
              "cycles, %llu ran out of virtual time; %llu failed\n",
              ull(t.games), ull(t.cycles), ull(t.started), ull(t.full), ull(cycles), ull(t.out_of_time),
              ull(t.failed));
  return t.failed ? 1 : 0;
}
