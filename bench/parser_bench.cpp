// Benchmark of parse_line: typed lines against a vocabulary of 2,000 words and phrases.
#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

#include "core/game.h"
#include "input/parser.h"
#include "platform/headless/headless_platform.h"
#include "writer/game_writer.h"

namespace {
constexpr int kWords = 1700, kPhrases = 300, kLines = 64;

// A small generator, so that every run benches the same vocabulary and lines.
struct Lcg {
  uint32_t s = 12345;
  uint32_t next(uint32_t n) {
    s = s * 1103515245u + 12345u;
    return (s >> 16) % n;
  }
};

std::string word_make(Lcg& r) {
  static const char* const kSyllables[] = {"ka", "lo", "mi", "tre", "sto", "ne", "ar",
                                           "pu", "dri", "gon", "e", "sha", "ve", "bli"};
  std::string w;
  for (uint32_t k = 0, n = 1 + r.next(4); k < n; ++k) w += kSyllables[r.next(14)];
  return w;
}

struct Fixture {
  std::vector<std::string> words;  // single words, numbered 1 up
  WordList list;
  std::vector<std::string> lines;
};

Fixture fixture_make() {
  Fixture f;
  Lcg r;
  std::set<std::string> seen;
  while (f.words.size() < kWords) {
    std::string w = word_make(r);
    if (seen.insert(w).second) f.words.push_back(w);
  }
  for (size_t i = 0; i < f.words.size(); ++i) f.list.emplace_back(f.words[i], uint16_t(i + 1));
  for (int k = 0; k < kPhrases;) {  // phrases that begin with a word of the vocabulary
    std::string p = f.words[r.next(kWords)] + " " + f.words[r.next(kWords)];
    if (seen.insert(p).second) f.list.emplace_back(p, uint16_t(kWords + 1 + k++));
  }
  static const char* const kGlue[] = {" ", ", ", " the ", "! ", " a "};
  f.list.emplace_back("the", 0);
  for (int l = 0; l < kLines; ++l) {  // lines of known words, as players type them
    std::string line = f.words[r.next(kWords)];
    for (;;) {
      std::string more = line + kGlue[r.next(5)] + f.words[r.next(kWords)];
      if (more.size() > size_t(kParseLineMax)) break;
      line = more;
    }
    if (l % 8 == 7) line = line.substr(0, 30) + " xyzzy";  // now and then an unknown word
    f.lines.push_back(line.substr(0, kParseLineMax));
  }
  return f;
}

void BM_parse_line(benchmark::State& state) {
  const Fixture f = fixture_make();
  HeadlessPlatform platform;
  Game g(platform);
  g.vocabulary = words_file(f.list);
  int64_t words = 0, lines = 0;
  for (auto _ : state) {
    for (const std::string& line : f.lines) {
      parse_line(g, line);
      words += g.input.parser.word_count;
    }
    lines += kLines;
  }
  state.SetItemsProcessed(lines);
  state.counters["words_per_line"] = double(words) / double(lines);
  state.counters["vocabulary_bytes"] = double(g.vocabulary.size());
}
BENCHMARK(BM_parse_line);
}  // namespace
