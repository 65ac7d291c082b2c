// Fuzzing entry: arbitrary bytes read as a save file of the demo game in its forest. A save is
// refused whole (the running game exactly as before) or put back whole and played on for a
// few cycles' object updates; never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bytecode/logic_builder.h"
#include "compiler/game_compile.h"
#include "compiler/logic_compiler.h"
#include "core/errors.h"
#include "core/game.h"
#include "fuzz_game_dir.h"
#include "picture/picture.h"
#include "platform/headless/headless_platform.h"
#include "run/room_change.h"
#include "run/run.h"
#include "save/save.h"
#include "sound/sound.h"
#include "view/view.h"
#include "writer/game_writer.h"

namespace {
// A headless platform that asks to quit at the first modal wait (a disk prompt) and keeps
// window texts to itself.
class FuzzPlatform : public HeadlessPlatform {
 public:
  bool event_next(PlatformEvent& e, PollContext context) override {
    if (context == PollContext::modal || context == PollContext::modal_timed) {
      e = PlatformEvent{};
      e.type = PlatformEvent::quit;
      return true;
    }
    return HeadlessPlatform::event_next(e, context);
  }
  void window_text(const std::string&) override {}
};

// The demo game, compiled from its sources, with the tone sample beside it where the
// start-up looks for it: its own saves are the seeds.
std::string game_dir_make() {
  BuildOptions options;
  options.logic = kLogicCompileForGame;
  BuildErrors errors;
  const std::optional<GameSpec> demo = game_compile(TARNWICK_DEMO_SRC, options, errors);
  if (!demo) {
    for (const BuildError& e : errors) std::fprintf(stderr, "%s\n", build_error_text(e).c_str());
    std::abort();
  }
  const std::string dir = fuzz_game_dir_make("save_fuzz", *demo);
  const std::vector<uint8_t> tone = tone_generate();
  std::FILE* f = std::fopen((dir + "/" + kToneFile).c_str(), "wb");
  if (!f || std::fwrite(tone.data(), 1, tone.size(), f) != tone.size()) std::abort();
  std::fclose(f);
  return dir;
}

const std::string& game_dir() {
  static const std::string dir = game_dir_make();
  return dir;
}

// The demo's forest with the ego drawn and a stamp: the state saves start from. Its
// picture is loaded but not drawn, as drawing it costs more than the rest of a run: the
// demo's own saves, the seeds, have the room's pictures drawn when they are put back.
void room_set_up(Game& g) {
  room_change(g, 3);
  picture_load(g, 3);
  view_load(g, 0);
  AnimObj& o = *obj_get(g, 0);
  obj_set_view(g, o, 0);
  o.x = 40, o.y = 120;
  obj_draw(g, 0);
  add_to_pic(g, {0, 0, 0, 90, 100, 0, 4});
  g.state.vars[100] = 7;
}

void crc_fix(std::vector<uint8_t>& b) {
  if (b.size() < 4) return;
  const uint32_t crc = crc32(b.data(), b.size() - 4);
  for (int i = 0; i < 4; ++i) b[b.size() - 4 + size_t(i)] = uint8_t(crc >> (8 * i));
}

// The file to load: the bytes as given (mode 0), the bytes with a good checksum (1), or
// the save of the running game with the bytes as (offset, value) changes, cut to a length
// and given a good checksum (2), so that the checks after the checksum are reached.
std::vector<uint8_t> file_make(const Game& g, const uint8_t* data, size_t size) {
  const uint8_t mode = size > 0 ? data[0] % 3 : 0;
  std::vector<uint8_t> b;
  if (mode < 2) {
    b.assign(data + (size > 0 ? 1 : 0), data + size);
    if (mode == 1) crc_fix(b);
    return b;
  }
  b = save_encode(save_capture(g, "base"));
  size_t at = 1;
  if (size >= 3) {
    const size_t cut = size_t(data[1] | data[2] << 8);
    if (cut != 0 && cut + 4 < b.size()) b.erase(b.begin() + long(cut), b.end() - 4);
    at = 3;
  }
  for (; at + 2 < size; at += 3) b[size_t(data[at] | data[at + 1] << 8) % b.size()] = data[at + 2];
  crc_fix(b);
  return b;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_game_dir_init(game_dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Settings settings;
  settings.game_dir = game_dir();
  static FuzzPlatform platform;  // its surface would cost more than a refused save
  Game g(platform, settings);
  try {
    std::string error;
    if (!platform.init(error)) std::abort();
    game_init(g);
    g.core.recovery_ready = true;  // as inside the main cycle: errors unwind to it
    room_set_up(g);
    const std::vector<uint8_t> before = save_encode(save_capture(g, ""));
    const std::vector<uint8_t> file = file_make(g, data, size);
    SaveRecord record;
    std::optional<std::string> why = save_decode(file, record);
    if (!why) why = save_check(g, record);
    if (why) {
      if (save_encode(save_capture(g, "")) != before) std::abort();  // a refusal changed the game
    } else {
      try {
        save_apply(g, record);
        // A few cycles' motion and update on what came back: every value of the file is
        // then used as the running game uses it.
        for (int i = 0; i < 3; ++i) {
          objs_motion(g);
          objs_update(g);
        }
      } catch (const GameErrorUnwind&) {
      }
    }
    game_shutdown(g);
  } catch (const ProgramExit&) {
    game_shutdown(g);
  }
  return 0;
}
