// The test `said` and cmd.parse: matching the parsed words against a logic's word list.

#include "core/game.h"
#include "input/parser.h"
#include "logic/bytecode.h"

namespace {
// Word argument k (from 0) of the running said, after its count byte at `ip`.
uint16_t said_word(const Game& g, CodePos ip, int k) {
  return uint16_t(code_arg(g, ip, 1 + 2 * k) | code_arg(g, ip, 2 + 2 * k) << 8);
}

bool said_match(const Game& g, CodePos ip, int n) {
  const ParserState& ps = g.input.parser;
  const int count = std::min<int>(ps.word_count, kWordsMax);
  if (count == 0 || flag_test(g.state, kFlagSaidAccepted) || !flag_test(g.state, kFlagEntered))
    return n == 0 && count == 0;  // no line to compare with
  int i = 0;
  for (; i < n; ++i) {
    const uint16_t w = said_word(g, ip, i);
    if (w == kSaidRestOfLine) return true;
    if (i == count) return false;  // more arguments than words
    if (w != ps.word_numbers[size_t(i)] && w != kSaidAnyWord) return false;
  }
  return i == count;  // no word left over
}
}  // namespace

TestResult test_said(Game& g, CodePos ip, ArgMask) {
  const uint8_t n = code_arg(g, ip, 0);
  const CodePos next = ip + said_arg_bytes(n);  // every argument is consumed, whatever the outcome
  if (!said_match(g, ip, n)) return {false, next};
  flag_set(g.state, kFlagSaidAccepted);  // only the first accepting said of a cycle
  return {true, next};
}

CodePos cmd_parse(Game& g, CodePos ip, ArgMask) {
  const uint8_t s = code_arg(g, ip, 0);
  flag_reset(g.state, kFlagEntered);
  flag_reset(g.state, kFlagSaidAccepted);
  if (s < kStringCount) parse_line(g, game_string(g.state, s));
  return ip + 1;
}
