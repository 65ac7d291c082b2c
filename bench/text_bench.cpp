// Benchmark of the message window: the fullest window a text can fill (19 lines of 30
// characters, with substitutions to expand) shown over a busy picture and closed again.
#include <benchmark/benchmark.h>

#include <string>

#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "screen/screen.h"
#include "text/text.h"

namespace {
class QuietPlatform : public HeadlessPlatform {
 public:
  void window_text(const std::string&) override {}
};

// 19 lines that wrap at 30 columns: words, numbers from variables and a string.
std::string full_text() {
  std::string text;
  for (int line = 0; line < 19; ++line) text += "Line %v3|2 of the tale %s0 go ";
  return text;
}

void BM_window_show_close(benchmark::State& state) {
  QuietPlatform platform;
  Game g(platform);
  screen_init(g);
  for (size_t i = 0; i < g.pic.buf.size(); ++i) g.pic.buf[i] = uint8_t(0x40 | (i * 7 + i / 160) % 16);
  picture_show(g);
  attrib_set(g, 15, 0);
  g.state.vars[3] = 42;
  std::string word = "on";
  word.copy(g.state.strings[0].data(), word.size());
  const std::string text = full_text();
  const Expanded e = text_expand(g, text.c_str(), 30);
  for (auto _ : state) {
    flag_set(g.state, kFlagNoWait);  // shown without waiting, then closed at once
    message_box(g, text);
    window_close(g);
    benchmark::ClobberMemory();
  }
  state.counters["lines"] = e.line_count;
  state.counters["widest"] = e.widest;
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_window_show_close);
}  // namespace
