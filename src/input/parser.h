// The parser: typed lines reduced to vocabulary word numbers, cmd.parse and the test `said`.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include "logic/command.h"

struct Game;

inline constexpr int kWordsMax = 10;          // words kept from one line
inline constexpr int kParseLineMax = 40;      // characters of a line that are parsed
inline constexpr uint16_t kWordIgnored = 0;   // a word the vocabulary says to drop
inline constexpr uint16_t kWordUnknown = 0xFFFF;
inline constexpr uint16_t kSaidAnyWord = 1;   // said: matches any one word
inline constexpr uint16_t kSaidRestOfLine = 9999;  // said: matches whatever words remain

// The words of the last parsed line. Word texts live in parse_buf, where each word's end
// has been overwritten with a NUL; a word without a text (none) is kNoText.
struct ParserState {
  static constexpr int8_t kNoText = -1;
  std::array<char, kParseLineMax + 1> parse_buf{};  // the cleaned line, NUL-terminated
  std::array<uint16_t, kWordsMax> word_numbers{};
  std::array<int8_t, kWordsMax> word_texts{};  // offsets into parse_buf, or kNoText
  uint16_t word_count = 0;                     // words of the last parse that stored any
};

// Parses an entered line (what the input line calls on ENTER): fills the word lists,
// variable 9 on an unknown word, and flag 2 when any word was stored. Only the first 40
// characters are read, and a NUL ends the text early.
void parse_line(Game& g, std::string_view text);

// Word n of the last parse (counted from 0) as typed; empty for n at or past word_count
// and for a slot without a text. The %w substitution and cmd.word.to.string read this.
std::string_view word_text(const Game& g, int n);
// The number of word n (counted from 0); 0 at or past word_count.
uint16_t word_number(const Game& g, int n);

// ---- Lower level, for tests, the fuzzer and the benchmark ----

// Cleans `text` into `out` (at least text.size() + 1 bytes): separators become single
// spaces, ignored characters go, no space at either end; returns the cleaned length.
size_t line_clean(std::string_view text, char* out);

// Looks up the word at `pos` in the NUL-terminated `buf` in the vocabulary as stored in
// its file: the word number, kWordIgnored, or kWordUnknown. A known or ignored word moves
// `pos` to the next word and ends its text with a NUL; an unknown word is ended with a
// NUL at its next space and `pos` stays. Reads nothing outside `vocabulary` and `buf`.
uint16_t word_lookup(std::span<const uint8_t> vocabulary, char* buf, size_t& pos);

CommandFn cmd_parse;
// The test `said`: a count byte and that many 16-bit words.
TestFn test_said;
