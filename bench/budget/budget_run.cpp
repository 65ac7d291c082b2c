// tarnwick-budget scene|picture|room|game: the work whose instructions bench/budgets counts
// under callgrind. Collection is switched on only around that work; the program prints the
// units it did (painted pixels, or cycles) and the heap allocations made meanwhile on
// standard error so that the script can divide.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "alloc_count/alloc_count.h"
#include "busy_picture.h"
#include "core/game.h"
#include "fixture/fixture_game.h"
#include "picture/picture.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"
#include "run/run.h"
#include "sound/sound.h"
#include "writer/game_writer.h"

namespace {
void collect_toggle() {
  CALLGRIND_TOGGLE_COLLECT;
  allocations_counting = !allocations_counting;
}
}  // namespace

namespace {
constexpr int kDecodes = 5;
constexpr uint64_t kWarmCycles = 20, kCountedCycles = 100;

// Decodes a picture kDecodes times; units: the pixels each decode paints.
int picture_budget(const std::vector<uint8_t>& data) {
  auto p = std::make_unique<PictureState>();
  picture_decode(*p, data, true);
  uint64_t painted = 0;  // pixels changed from the cleared buffer, as the benchmark counts
  for (uint8_t b : p->buf) painted += b != 0x4F;
  collect_toggle();
  for (int i = 0; i < kDecodes; ++i) picture_decode(*p, data, true);
  collect_toggle();
  std::fprintf(stderr, "units %llu\n", static_cast<unsigned long long>(painted * kDecodes));
  return 0;
}

// Switches collection on for the cycles from kWarmCycles on, off after kCountedCycles.
void cycle_count(uint64_t n) {
  if (n == kWarmCycles + 1 || n == kWarmCycles + kCountedCycles + 1) collect_toggle();
}

class CountingPlatform : public HeadlessPlatform {
 public:
  void cycle_begin() override {
    HeadlessPlatform::cycle_begin();
    cycle_count(cycles_begun());
  }
  void window_text(const std::string&) override {}
};

// The window backend, as the interpreter runs it at scale 4 (under SDL_VIDEODRIVER=dummy
// when there is no display), told of each cycle as the headless one is.
class CountingSdlPlatform : public SdlPlatform, public Harness {
 public:
  CountingSdlPlatform() : SdlPlatform(WindowOptions{4, true, false}) {}
  Harness* harness() override { return this; }
  void cycle_begin() override { cycle_count(++cycles_); }

 private:
  uint64_t cycles_ = 0;
};

int cycles_run(Platform& platform, const std::string& dir) {
  Settings s;
  s.game_dir = dir;
  s.cycle_limit = kWarmCycles + kCountedCycles + 1;
  Game g(platform, s);
  const int status = program_run(g);
  if (g.core.cycles != *s.cycle_limit) {  // a run that ended early would count too little
    std::fprintf(stderr, "the room ran %llu cycles, not %llu\n",
                 static_cast<unsigned long long>(g.core.cycles),
                 static_cast<unsigned long long>(*s.cycle_limit));
    return 1;
  }
  std::fprintf(stderr, "units %llu\nallocations %llu\n",
               static_cast<unsigned long long>(kCountedCycles),
               static_cast<unsigned long long>(allocations_counted.load()));
  return status;
}

int room_budget(const std::string& dir) {
  std::string error;
  // The tone sample goes beside the game, where the interpreter looks for it too.
  if (!write_game(dir, sixteen_object_room(), &error) ||
      !write_file(dir + "/" + kToneFile, tone_generate(), &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  CountingPlatform platform;
  return cycles_run(platform, dir);
}

// A game built from the sources in bench/scenes, run headless or in the window backend.
int game_budget(const std::string& dir, bool window) {
  std::string error;
  if (!write_file(dir + "/" + kToneFile, tone_generate(), &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (!window) {
    CountingPlatform platform;
    return cycles_run(platform, dir);
  }
  CountingSdlPlatform platform;
  return cycles_run(platform, dir);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "scene") == 0) return picture_budget(scene_picture());
  if (argc >= 2 && std::strcmp(argv[1], "picture") == 0) return picture_budget(busy_picture());
  if (argc >= 3 && std::strcmp(argv[1], "room") == 0) return room_budget(argv[2]);
  if (argc >= 3 && std::strcmp(argv[1], "game") == 0)
    return game_budget(argv[2], argc >= 4 && std::strcmp(argv[3], "window") == 0);
  std::fprintf(stderr, "usage: %s scene | picture | room EMPTY_DIR | game DIR [window]\n",
               argv[0]);
  return 2;
}
