// Fuzzing entry: text_expand and the message window over random message tables (messages
// that name each other included), variables, strings, item names and window requests.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bytecode/logic_builder.h"
#include "core/errors.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "text/text.h"

namespace {
constexpr size_t kHeader = 2 + 32 + 4;  // width, escape, 32 variables, window requests
constexpr uint8_t kSeparator = 0xFF;    // splits the rest into texts
constexpr size_t kMaxMessages = 24;     // per logic

class QuietPlatform : public HeadlessPlatform {
 public:
  void window_text(const std::string&) override {}
};

// The texts after the header: the first is expanded, the others become the messages of
// logic 0 and of the current logic in turn, and the strings.
std::vector<std::string> texts_split(const uint8_t* data, size_t size) {
  std::vector<std::string> texts(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == kSeparator) texts.emplace_back();
    else texts.back().push_back(char(data[i]));
  }
  return texts;
}

// Three items, the last with a name offset past the file's end.
std::vector<uint8_t> object_file() {
  std::vector<uint8_t> f = {9, 0, 0, 9, 0, 1, 14, 0, 2, 200, 0, 3};
  for (const char* name : {"lamp", "old key"})
    for (const char* c = name;; ++c) {
      f.push_back(uint8_t(*c));
      if (!*c) break;
    }
  return f;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::freopen("/dev/null", "w", stdout);  // beeps of game errors
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeader) return 0;
  QuietPlatform platform;
  Game g(platform);
  screen_init(g);
  g.text.escape_char = data[1] & 1 ? '\\' : '@';
  for (int v = 0; v < 32; ++v) g.state.vars[size_t(v)] = data[2 + v];
  g.state.vars[data[34]] = data[35];

  std::vector<std::string> texts = texts_split(data + kHeader, size - kHeader);
  LogicBuilder logic0, current;
  for (size_t i = 1; i < texts.size() && i <= 2 * kMaxMessages; ++i) {
    (i % 2 ? logic0 : current).message(texts[i].substr(0, texts[i].find('\0')));  // NUL ends a text
    auto& s = g.state.strings[(i - 1) % g.state.strings.size()];
    s.fill(0);
    texts[i].copy(s.data(), s.size());  // up to 40 bytes, unterminated when full
  }
  logic_attach(g, 0, logic0.ret().resource(g.settings.key));
  g.logic.current = logic_attach(g, 1, current.ret().resource(g.settings.key));
  g.inv.object_file = object_file();
  g.inv.names_offset = 9;
  g.inv.item_count = 3;

  const Expanded e = text_expand(g, texts[0].c_str(), data[0]);
  if (e.text.size() > kWindowBufferSize) std::abort();
  // A window at the requested place (0xFF: not requested) that stays, then is closed.
  g.core.recovery_ready = true;
  MessageOptions place;
  place.row = data[36] == 0xFF ? kNoRequest : data[36] % 32;
  place.col = data[37] == 0xFF ? kNoRequest : data[37] % 48;
  place.width = data[0] == 0 ? kNoRequest : data[0] % 64;
  flag_set(g.state, kFlagNoWait);
  try {
    message_box(g, texts[0], place);
  } catch (const GameErrorUnwind&) {
  }
  window_close(g);
  return 0;
}
