// tarnwick-budget scene|picture|room: the work whose instructions bench/budgets counts under
// callgrind. Collection is switched on only around that work; the program prints the
// units it did (painted pixels, or cycles) on standard error so that the script can divide.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "busy_picture.h"
#include "core/game.h"
#include "fixture/fixture_game.h"
#include "picture/picture.h"
#include "platform/headless/headless_platform.h"
#include "run/run.h"
#include "sound/sound.h"
#include "writer/game_writer.h"

namespace {
constexpr int kDecodes = 5;
constexpr uint64_t kWarmCycles = 20, kCountedCycles = 100;

// Decodes a picture kDecodes times; units: the pixels each decode paints.
int picture_budget(const std::vector<uint8_t>& data) {
  auto p = std::make_unique<PictureState>();
  picture_decode(*p, data, true);
  uint64_t painted = 0;  // pixels changed from the cleared buffer, as the benchmark counts
  for (uint8_t b : p->buf) painted += b != 0x4F;
  CALLGRIND_TOGGLE_COLLECT;
  for (int i = 0; i < kDecodes; ++i) picture_decode(*p, data, true);
  CALLGRIND_TOGGLE_COLLECT;
  std::fprintf(stderr, "units %llu\n", static_cast<unsigned long long>(painted * kDecodes));
  return 0;
}

// Counts the cycles from kWarmCycles on, while the room's sixteen figures wander.
class CountingPlatform : public HeadlessPlatform {
 public:
  void cycle_begin() override {
    HeadlessPlatform::cycle_begin();
    const uint64_t n = cycles_begun();
    if (n == kWarmCycles + 1 || n == kWarmCycles + kCountedCycles + 1) CALLGRIND_TOGGLE_COLLECT;
  }
  void window_text(const std::string&) override {}
};

int room_budget(const std::string& dir) {
  std::string error;
  // The tone sample goes beside the game, where the interpreter looks for it too.
  if (!write_game(dir, sixteen_object_room(), &error) ||
      !write_file(dir + "/" + kToneFile, tone_generate(), &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  CountingPlatform platform;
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
  std::fprintf(stderr, "units %llu\n", static_cast<unsigned long long>(kCountedCycles));
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "scene") == 0) return picture_budget(scene_picture());
  if (argc >= 2 && std::strcmp(argv[1], "picture") == 0) return picture_budget(busy_picture());
  if (argc >= 3 && std::strcmp(argv[1], "room") == 0) return room_budget(argv[2]);
  std::fprintf(stderr, "usage: %s scene | picture | room EMPTY_DIR\n", argv[0]);
  return 2;
}
