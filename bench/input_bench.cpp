// Benchmark of the input line: a full line typed key by key under a prompt with a cursor
// character, then entered (parsed and the line redrawn), as a player types a command.
#include <benchmark/benchmark.h>

#include <string>

#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "screen/screen.h"
#include "text/text.h"
#include "writer/game_writer.h"

namespace {
void BM_input_line_type_enter(benchmark::State& state) {
  HeadlessPlatform platform;
  Game g(platform);
  screen_init(g);
  attrib_set(g, 15, 0);
  g.vocabulary = words_file({{"look", 10}, {"look at", 11}, {"tree", 12}, {"the", 0}, {"old", 13}});
  g.state.vars[kVarInputMax] = 41;
  g.state.strings[0][0] = '>';
  g.input.line.cursor_char = '_';
  g.input.line.input_accepted = 1;
  input_line_redraw(g);
  const std::string line = "look at the old tree look at the tree";  // 37: the limit is 38
  for (auto _ : state) {
    for (char c : line) input_key(g, uint8_t(c));
    input_key(g, 13);
    benchmark::ClobberMemory();
  }
  state.counters["words"] = g.input.parser.word_count;
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(line.size() + 1));  // keys
}
BENCHMARK(BM_input_line_type_enter);
}  // namespace
