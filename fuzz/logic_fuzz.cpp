// Fuzzing entry: arbitrary bytes run as logic 0 for a few cycles, and disassembled.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bytecode/disassembler.h"
#include "bytecode/logic_builder.h"
#include "core/errors.h"
#include "core/game.h"
#include "fuzz_game_dir.h"
#include "platform/headless/headless_platform.h"
#include "platform/keys.h"
#include "run/run.h"
#include "writer/game_writer.h"

namespace {
constexpr int kCycles = 3;
constexpr int kRunsPerCycle = 4;       // logic 0 again after an error or a room change
constexpr uint32_t kStepBudget = 4000; // executor steps per run of logic 0
constexpr int kModalAnswers = 4;       // ENTER presses for message windows and prompts

// A headless platform that answers a few modal waits with ENTER and then asks to quit,
// and keeps window texts to itself.
class FuzzPlatform : public HeadlessPlatform {
 public:
  bool event_next(PlatformEvent& e, PollContext context) override {
    if (context == PollContext::modal && !quit_) {
      if (answers_ == 0) {
        quit_ = true;
      } else {
        --answers_;
        PlatformEvent enter;
        enter.type = PlatformEvent::key_down;
        enter.sym = key::enter;
        enter.unicode = 13;
        inject_event(enter);
      }
    }
    if (quit_ && context != PollContext::drain) {
      e = PlatformEvent{};
      e.type = PlatformEvent::quit;
      return true;
    }
    return HeadlessPlatform::event_next(e, context);
  }
  void window_text(const std::string&) override {}

 private:
  int answers_ = kModalAnswers;
  bool quit_ = false;
};

// Every other logic number exists, so that calls, loads and room changes find one: each
// counts, may call the next, and some change the room or print a message.
LogicBuilder other_logic(int n) {
  LogicBuilder b;
  b.cmd("cmd.increment", {n});
  b.if_({test("isset", {n})}).cmd("cmd.call", {(n + 1) & 0xFF}).end_if();
  if (n % 16 == 3) b.if_({test("greater.n", {n, 2})}).cmd("cmd.new.room", {(n * 7) & 0xFF}).end_if();
  b.message("logic " + std::to_string(n) + " says %v" + std::to_string(n));
  b.cmd("cmd.set.scan.start").ret();
  return b;
}

std::string game_dir_make() {
  GameSpec spec;
  spec.resources.push_back(ResourceSpec{ResType::logic, 0, 0, LogicBuilder().ret().resource(spec.key)});
  for (int n = 1; n < 256; ++n)
    spec.resources.push_back(ResourceSpec{ResType::logic, uint8_t(n), uint8_t(n % 2),
                                          other_logic(n).resource(spec.key)});
  spec.items = {{"lamp", 1}, {"key", 255}, {"coin", 0}};
  spec.words = {{"look", 1}, {"lamp", 2}};
  return fuzz_game_dir_make("logic_fuzz", spec);
}

const std::string& game_dir() {
  static const std::string dir = game_dir_make();
  return dir;
}

// One cycle's runs of logic 0, as the main cycle makes them.
void cycle_run(Game& g) {
  g.core.recovery_ready = true;
  for (int run = 0; run < kRunsPerCycle; ++run) {
    try {
      if (logic_call(g, 0) != kStop) return;
    } catch (const GameErrorUnwind&) {
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_game_dir_init(game_dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> resource(data, data + size);
  Settings settings;
  settings.game_dir = game_dir();
  (void)disassemble_logic(resource, settings.key);

  FuzzPlatform platform;
  Game g(platform, settings);
  try {
    std::string error;
    if (!platform.init(error)) std::abort();
    game_init(g);
    logics_free(g);
    logic_attach(g, 0, resource);
    g.logic.step_budget = kStepBudget;
    for (int c = 0; c < kCycles; ++c) cycle_run(g);
    game_shutdown(g);
  } catch (const ProgramExit&) {
    game_shutdown(g);
  }
  return 0;
}
