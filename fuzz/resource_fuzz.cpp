// Fuzzing entry: arbitrary bytes as a game's files (directories, volumes, object file)
// read through the loaders, the first prompts answered as the input says.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "platform/keys.h"
#include "resource/inventory.h"
#include "resource/resource.h"
#include "run/run.h"
#include "view/view.h"
#include "writer/game_writer.h"

namespace {
// Answers the first prompts with ESC or ENTER as the input says, then closes the window
// (the insert-disk prompt ignores its answer and would ask forever).
class PromptAnswers : public HeadlessPlatform {
 public:
  // For the next input: its answers, none given yet.
  void answers_set(uint8_t answers) {
    answers_ = answers;
    asked_ = 0;
  }
  bool event_next(PlatformEvent& e, PollContext context) override {
    if (context == PollContext::modal) {
      e = PlatformEvent{};
      if (asked_ == 4) {
        e.type = PlatformEvent::quit;
        return true;
      }
      bool enter = (answers_ >> asked_++) & 1;
      e.type = PlatformEvent::key_down;
      e.sym = enter ? key::enter : key::escape;
      e.unicode = enter ? 13 : 27;
      return true;
    }
    return HeadlessPlatform::event_next(e, context);
  }
  void window_text(const std::string&) override {}

 private:
  uint8_t answers_ = 0;
  int asked_ = 0;
};

// In memory where the system offers it: eight files are written for every input. Removed
// at exit (the name is never freed, so that it outlives the removal).
const std::string& game_dir() {
  static const std::string* const dir = [] {
    std::error_code ec;
    auto* name = new std::string(std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp");
    *name += "/tarnwick-resource-fuzz-XXXXXX";
    if (!mkdtemp(name->data())) std::abort();
    std::atexit([] {
      std::error_code e;
      std::filesystem::remove_all(game_dir(), e);
    });
    return name;
  }();
  return *dir;
}

// The input is cut into the files of a game at the positions its first bytes give.
void files_write(const uint8_t* data, size_t size) {
  static const char* const names[] = {"logdir", "picdir", "viewdir", "snddir", "object",
                                      "vol.0",  "vol.1",  "words.tok"};
  constexpr size_t kFiles = sizeof names / sizeof names[0];
  size_t header = kFiles < size ? kFiles : size;
  size_t at = header;
  for (size_t i = 0; i < kFiles; ++i) {
    size_t len = i < header ? data[i] : 0;
    if (i == kFiles - 1) len = size - at;
    if (len > size - at) len = size - at;
    // A new file each time: truncating one in place makes some file systems write it out
    // to disk when it is closed.
    const std::string path = game_dir() + "/" + names[i];
    std::remove(path.c_str());
    write_file(path, std::vector<uint8_t>(data + at, data + at + len));
    at += len;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  files_write(data + 1, size - 1);
  static PromptAnswers platform;  // a surface of its own per input would cost more than the run
  platform.answers_set(data[0]);
  Settings settings;
  settings.game_dir = game_dir();
  Game g(platform, settings);
  g.core.recovery_ready = true;  // game errors unwind to here instead of ending the run
  try {
    dirs_load(g);
    load_object_file(g);
    for (uint8_t n = 0; n < 4; ++n) {
      if (g.inv.item_count > n) item_by_number(g, n);
      for (ResType t : {ResType::logic, ResType::picture, ResType::view, ResType::sound}) {
        DirEntry e = dir_lookup(g, t, n);
        std::vector<uint8_t> data = resource_load(g, e);
        (void)data;
      }
      logic_load(g, n);
    }
  } catch (const ProgramExit&) {
  } catch (const GameErrorUnwind&) {
  }
  return 0;
}
