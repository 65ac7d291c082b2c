// Fuzzing entry: arbitrary bytes as a vocabulary, or a real vocabulary cut and damaged,
// with lines through parse_line and the word accessors.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "input/parser.h"
#include "platform/headless/headless_platform.h"
#include "writer/game_writer.h"

namespace {
// Input layout: a mode byte, a 16-bit length L, L bytes of vocabulary material, then the
// lines, separated by '\n'.
//   mode bit 0 clear: the L bytes are the vocabulary as they stand;
//   mode bit 0 set: the L bytes are words (split at '\n', numbered by position) written
//   by the words writer; with mode bit 1 set as well, the file then loses (mode >> 2) / 50
//   of its length (all of it at most), so that the scan meets entries cut off by its end.

std::vector<uint8_t> vocabulary_make(uint8_t mode, std::string_view material) {
  if (!(mode & 1)) return std::vector<uint8_t>(material.begin(), material.end());
  WordList words;
  uint16_t num = 0;
  for (size_t at = 0; at <= material.size();) {
    size_t end = material.find('\n', at);
    if (end == std::string_view::npos) end = material.size();
    words.emplace_back(std::string(material.substr(at, end - at)), num++);
    at = end + 1;
  }
  std::vector<uint8_t> v;
  try {
    v = words_file(words);
  } catch (const WriterError&) {
    return std::vector<uint8_t>(material.begin(), material.end());
  }
  if (mode & 2) v.resize(v.size() - v.size() * std::min<size_t>(mode >> 2, 50) / 50);
  return std::vector<uint8_t>(v.begin(), v.end());  // exactly its size, for the sanitizer
}

// What the rest of the interpreter relies on after a parse.
void check(const Game& g) {
  const ParserState& ps = g.input.parser;
  if (ps.word_count > kWordsMax) std::abort();
  if (std::memchr(ps.parse_buf.data(), 0, ps.parse_buf.size()) == nullptr) std::abort();
  for (int n = -1; n <= kWordsMax; ++n) {
    const std::string_view t = word_text(g, n);
    if (!t.empty() && (t.data() < ps.parse_buf.data() ||
                       t.data() + t.size() >= ps.parse_buf.data() + ps.parse_buf.size()))
      std::abort();
    (void)word_number(g, n);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint8_t mode = data[0];
  const size_t len = std::min<size_t>(size_t(data[1]) | size_t(data[2]) << 8, size - 3);
  const std::string_view material(reinterpret_cast<const char*>(data + 3), len);
  const std::string_view lines(reinterpret_cast<const char*>(data + 3 + len), size - 3 - len);

  // One game for every input (it is large); only the parser's state and what it writes
  // are reset.
  static HeadlessPlatform platform;
  static Game g(platform);
  g.input.parser = ParserState{};
  g.state = GameState{};
  g.vocabulary = vocabulary_make(mode, material);
  for (size_t at = 0; at <= lines.size();) {
    size_t end = lines.find('\n', at);
    if (end == std::string_view::npos) end = lines.size();
    parse_line(g, lines.substr(at, end - at));
    check(g);
    at = end + 1;
  }
  return 0;
}
