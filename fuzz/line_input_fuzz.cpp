// Fuzzing entry: the input line and the line editor under random prompts, limits, rows,
// cursor characters and key codes, with the line commands in between.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/errors.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "platform/keys.h"
#include "text/text.h"

namespace {
// String 0 (40 raw bytes), variable 24, dialogue flag, cursor character, input row, text
// cursor row and column.
constexpr size_t kHeader = 40 + 6;

class QuietPlatform : public HeadlessPlatform {
 public:
  void window_text(const std::string&) override {}
};

void key_press(QuietPlatform& p, uint8_t c) {
  PlatformEvent e;
  e.type = PlatformEvent::key_down;
  e.sym = c;
  e.unicode = c;
  p.inject_event(e);
}

// One operation: a byte that says what, then the bytes it takes.
size_t step(Game& g, QuietPlatform& p, const uint8_t* d, size_t n) {
  switch (d[0] % 8) {
    case 0:
    case 1:  // a key code for the input line
      if (n < 3) return n;
      input_key(g, uint16_t(d[1] | d[2] << 8));
      return 3;
    case 2: cmd_echo_line(g, 0, ArgMask{}); return 1;
    case 3: cmd_cancel_line(g, 0, ArgMask{}); return 1;
    case 4: (d[0] & 8 ? cmd_accept_input : cmd_prevent_input)(g, 0, ArgMask{}); return 1;
    case 5: (d[0] & 8 ? input_cursor_show : input_cursor_hide)(g); return 1;
    case 6: {  // the editor: a buffer size, a key count, the keys, then ENTER or ESC
      if (n < 3) return n;
      const size_t size = d[1] % 48, keys = std::min<size_t>(d[2], n - 3);
      for (size_t i = 0; i < keys; ++i) key_press(p, d[3 + i]);
      key_press(p, d[0] & 8 ? key::enter : key::escape);
      char dest[48] = {};
      line_edit(g, dest, size);
      return 3 + keys;
    }
    default:
      if (n < 3) return n;
      cursor_set(g, d[1], d[2]);
      return 3;
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::freopen("/dev/null", "w", stdout);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeader) return 0;
  QuietPlatform platform;
  Game g(platform);
  screen_init(g);
  for (size_t i = 0; i < 40; ++i) g.state.strings[0][i] = char(data[i]);
  g.state.vars[kVarInputMax] = data[40];
  g.text.dialogue_flag = data[41] & 1;
  g.input.line.cursor_char = data[42];
  g.text.input_row = data[43];
  cursor_set(g, data[44], data[45]);
  g.input.line.input_accepted = 1;
  try {
    for (size_t at = kHeader; at < size;) at += step(g, platform, data + at, size - at);
  } catch (const ProgramExit&) {
  } catch (const GameErrorUnwind&) {
  }
  return 0;
}
