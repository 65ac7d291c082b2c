// Fuzzing entry: arbitrary bytes read as a save file of a small game in room 1. A save is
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
#include "core/clock.h"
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

std::string game_dir_make() {
  GameSpec spec;
  for (uint8_t n : {0, 1, 2})
    spec.resources.push_back(ResourceSpec{ResType::logic, n, 0, LogicBuilder().ret().resource(spec.key)});
  spec.resources.push_back(ResourceSpec{ResType::picture, 1, 0, {0xF0, 0x02, 0xF6, 0, 100, 159, 100, 0xFF}});
  spec.resources.push_back(ResourceSpec{ResType::picture, 2, 0, {0xF0, 0x04, 0xF8, 10, 10, 0xFF}});
  const std::vector<std::vector<uint8_t>> pixels(20, std::vector<uint8_t>(10, 1));
  spec.resources.push_back(ResourceSpec{ResType::view, 2, 0, view_resource({cel_from_pixels(pixels, 0)}, {{0}, {0}})});
  spec.items = {{"lamp", 1}, {"key", 255}, {"coin", 0}};
  spec.words = {{"look", 1}, {"lamp", 2}};
  const std::string dir = fuzz_game_dir_make("save_fuzz", spec);
  // The tone sample beside the game, where the start-up looks for it.
  const std::vector<uint8_t> tone = tone_generate();
  std::FILE* f = std::fopen((dir + "/tone50.pcm").c_str(), "wb");
  if (!f || std::fwrite(tone.data(), 1, tone.size(), f) != tone.size()) std::abort();
  std::fclose(f);
  return dir;
}

const std::string& game_dir() {
  static const std::string dir = game_dir_make();
  return dir;
}

// Room 1 with its picture, a view, a drawn object and a stamp: the state saves start from.
void room_set_up(Game& g) {
  room_change(g, 1);
  picture_load(g, 1);
  picture_draw(g, 1, false);
  view_load(g, 2);
  AnimObj& o = *obj_get(g, 1);
  obj_set_view(g, o, 2);
  o.x = 40, o.y = 120;
  obj_draw(g, 1);
  add_to_pic(g, {2, 1, 0, 90, 100, 0, 4});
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
  FuzzPlatform platform;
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
