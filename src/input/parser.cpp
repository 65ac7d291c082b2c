// parse_line: an entered line cleaned and reduced to the word numbers `said` compares.
#include "input/parser.h"

#include <algorithm>
#include <cstring>

#include "core/game.h"

namespace {
bool separator(char c) { return c != 0 && std::strchr(" ,.?!();:[]{}", c) != nullptr; }
bool ignored(char c) { return c == '\'' || c == '`' || c == '-' || c == '"'; }
}  // namespace

size_t line_clean(std::string_view text, char* out) {
  size_t n = 0, i = 0;
  for (;;) {
    while (i < text.size() && (separator(text[i]) || ignored(text[i]))) ++i;
    if (i == text.size()) break;
    for (; i < text.size() && !separator(text[i]); ++i)
      if (!ignored(text[i])) out[n++] = text[i];
    if (i == text.size()) break;
    out[n++] = ' ';  // a run of separators between words: one space
  }
  if (n > 0 && out[n - 1] == ' ') --n;
  out[n] = 0;
  return n;
}

void parse_line(Game& g, std::string_view text) {
  ParserState& ps = g.input.parser;
  ps.word_numbers.fill(0);
  ps.word_texts.fill(ParserState::kNoText);
  text = text.substr(0, std::min(text.find('\0'), size_t(kParseLineMax)));
  char* buf = ps.parse_buf.data();
  line_clean(text, buf);

  size_t pos = 0;
  int count = 0;
  while (buf[pos] != 0 && count < kWordsMax) {
    const size_t start = pos;
    const uint16_t num = word_lookup(g.vocabulary, buf, pos);
    if (num == kWordUnknown) {  // the words after it are not looked at
      ps.word_texts[size_t(count)] = int8_t(start);
      g.state.vars[kVarUnknownWord] = uint8_t(count + 1);
      ps.word_count = uint16_t(count + 1);
      flag_set(g.state, kFlagEntered);
      return;
    }
    if (num == kWordIgnored) continue;
    ps.word_numbers[size_t(count)] = num;
    ps.word_texts[size_t(count)] = int8_t(start);
    ++count;
  }
  if (count > 0) {  // a line of ignored words leaves the count and flag 2 as they were
    ps.word_count = uint16_t(count);
    flag_set(g.state, kFlagEntered);
  }
}

std::string_view word_text(const Game& g, int n) {
  const ParserState& ps = g.input.parser;
  if (n < 0 || n >= std::min<int>(ps.word_count, kWordsMax)) return {};
  const int8_t at = ps.word_texts[size_t(n)];
  if (at == ParserState::kNoText) return {};
  return std::string_view(ps.parse_buf.data() + at);
}

uint16_t word_number(const Game& g, int n) {
  const ParserState& ps = g.input.parser;
  if (n < 0 || n >= std::min<int>(ps.word_count, kWordsMax)) return 0;
  return ps.word_numbers[size_t(n)];
}
