// Benchmarks of whole runs: start-up to the first cycle, the sixteen-object room's cycles,
// and the cycles of damaged games whose logic 0 fails or changes the room on every run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bytecode/logic_builder.h"
#include "core/game.h"
#include "fixture/fixture_game.h"
#include "platform/headless/headless_platform.h"
#include "run/run.h"
#include "sound/sound.h"
#include "writer/game_writer.h"

namespace fs = std::filesystem;

namespace {
class QuietPlatform : public HeadlessPlatform {
 public:
  void window_text(const std::string&) override {}
};

// A game directory with the tone sample, written once per benchmark, removed at the end.
struct GameDir {
  std::string path;
  explicit GameDir(const GameSpec& spec)
      : path((fs::temp_directory_path() / ("tarnwick-cycle-bench-" + std::to_string(getpid()))).string()) {
    fs::remove_all(path);
    fs::create_directories(path);
    write_game(path, spec);
    write_file(path + "/" + kToneFile, tone_generate());  // where the interpreter looks too
  }
  ~GameDir() { fs::remove_all(path); }
};

// One headless run of `cycles` cycles, its banner and beeps and notices sent nowhere;
// the cycles it ran.
uint64_t run(const std::string& dir, uint64_t cycles) {
  const int out = dup(1), err = dup(2), null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  dup2(null, 2);
  uint64_t ran = 0;
  {
    QuietPlatform platform;
    Settings s;
    s.game_dir = dir;
    s.cycle_limit = cycles;
    Game g(platform, s);
    program_run(g);
    ran = g.core.cycles;
  }
  std::fflush(stdout);
  dup2(out, 1);
  dup2(err, 2);
  close(out), close(err), close(null);
  return ran;
}

void cycles_bench(benchmark::State& state, const GameSpec& spec, uint64_t cycles) {
  GameDir dir(spec);
  uint64_t ran = 0;
  for (auto _ : state) ran = run(dir.path, cycles);
  state.SetItemsProcessed(state.iterations() * int64_t(cycles));
  state.counters["cycles"] = double(ran);  // a run that ended early shows here
}

void BM_startup_to_first_cycle(benchmark::State& state) { cycles_bench(state, fixture_game_spec(), 1); }
BENCHMARK(BM_startup_to_first_cycle)->Unit(benchmark::kMicrosecond);

void BM_room_16_objects(benchmark::State& state) { cycles_bench(state, sixteen_object_room(), 300); }
BENCHMARK(BM_room_16_objects)->Unit(benchmark::kMillisecond);

// Logic 0 fails on every run (a picture that is never loaded), or changes the room on
// every run: each cycle runs it as often as the run limit lets.
GameSpec failing_game(const char* stop) {
  LogicBuilder b;
  b.cmd("cmd.load.view", {0}).cmd(stop, {1});
  GameSpec spec = minimal_game(b.ret().code());
  spec_put(spec, ResType::logic, 1, LogicBuilder().ret().resource());
  spec_put(spec, ResType::view, 0, fixture_game_spec().resources.back().data);
  return spec;
}

void BM_failing_game(benchmark::State& state) { cycles_bench(state, failing_game("cmd.draw.pic"), 300); }
BENCHMARK(BM_failing_game)->Unit(benchmark::kMillisecond);

void BM_room_change_every_run(benchmark::State& state) { cycles_bench(state, failing_game("cmd.new.room"), 300); }
BENCHMARK(BM_room_change_every_run)->Unit(benchmark::kMillisecond);
}  // namespace
