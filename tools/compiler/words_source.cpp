// Compiles words.txt, the vocabulary source, into the word list that words.tok is made of.
#include <cstdio>
#include <map>

#include "compiler/list_sources.h"
#include "compiler/source_text.h"

namespace {

// Reads the vocabulary line by line: a "#layout" line goes to layout_parse, other lines starting
// with '#' are skipped, and the rest are split at the colon and the commas, each word being
// lower-cased and passed to word_problem. A WordAt remembers where a word was first listed, so
// that a repeat can name that line. Problems are collected over the whole text, and a list is
// returned only when there were none.
struct WordAt {
  int line, column;
};

// Why a (lower-cased, trimmed) word cannot be looked up, or "".
std::string word_problem(const std::string& w) {
  if (w.empty()) return "expected a word";
  // Needs the empty test above it, since it looks at w[0].
  if (w[0] < 'a' || w[0] > 'z') return "a word must start with a letter";
  if (w.size() > 255) return "a word is at most 255 characters long";
  // In "5: look # see" the text after the colon is one phrase, "look # see", which would otherwise
  // pass as a word.
  if (w.find(" #") != std::string::npos) return "a comment in words.txt takes a line of its own, starting with #";
  if (w.find("  ") != std::string::npos) return "a phrase has one space between its words";
  // Unsigned, so that bytes from 0x80 up compare as large values and are refused.
  for (unsigned char c : w)
    if (c < 0x20 || c > 0x7E) return "a word holds printable ASCII only";
  return "";
}

// "#layout start 51 tail 00 ...": where the entries start and the bytes after them.
void layout_parse(const SourceText& src, const SourceLine& l, WordsLayout& layout) {
  // Once set, each further token must be a hex byte; "start" and "tail" are keywords only before
  // it.
  bool in_tail = false;
  for (size_t i = 1; i < l.tokens.size(); ++i) {
    const SourceToken& t = l.tokens[i];
    if (t.text == "start" && !in_tail && i + 1 < l.tokens.size()) {
      if (auto n = token_number(src, l, l.tokens[++i], 51, 52, "the byte of the first entry")) layout.start = *n;
    } else if (t.text == "tail" && !in_tail) {
      in_tail = true;
    } else if (auto b = in_tail ? number_parse("0x" + t.text, 0, 255) : std::nullopt; b && t.text.size() <= 2) {
      // At most two digits, so "007" is refused although its value fits a byte.
      layout.tail.push_back(uint8_t(*b));
    } else {
      src.error(l, t, "expected \"#layout start 51 tail 00\": the first entry's byte, then the bytes after the last entry in hex");
      return;
    }
  }
}

}  // namespace

std::string words_layout_text(const WordsLayout& layout) {
  if (layout == WordsLayout{}) return "";
  std::string out = "#layout";
  // Only what differs is written: a start of 51 and one tail byte 0 give " start 51 tail 00".
  if (layout.start != 52) out += " start " + std::to_string(layout.start);
  if (!layout.tail.empty()) {
    out += " tail";
    for (uint8_t b : layout.tail) {
      // Exactly a space, two hex digits and the closing zero.
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02X", unsigned(b));
      out += hex;
    }
  }
  return out + "\n";
}

// A "#layout" line is still checked here, but what it says is dropped.
std::optional<WordList> words_compile(const std::string& file, const std::string& text, BuildErrors& errors) {
  WordsLayout layout;
  return words_layout_compile(file, text, errors, layout);
}

std::optional<WordList> words_layout_compile(const std::string& file, const std::string& text,
                                             BuildErrors& errors, WordsLayout& layout) {
  const SourceText src = source_text(file, text, errors, false);
  // The list may already hold errors from elsewhere, so failure means that it grew from here on.
  const size_t before = errors.size();
  WordList words;
  std::map<std::string, WordAt> seen;
  // Filled in place of the caller's layout, which stays untouched when the compile fails.
  WordsLayout given;
  for (const SourceLine& l : src.lines) {
    // Must come before the comment test below, which would swallow this line for its '#'.
    if (!l.tokens.empty() && l.tokens[0].text == "#layout") {
      layout_parse(src, l, given);
      continue;
    }
    if (l.tokens.empty() || l.tokens[0].text[0] == '#') continue;
    const std::string& s = l.text;
    const size_t colon = s.find(':');
    const size_t lead = s.find_first_not_of(" \t");
    if (colon == std::string::npos) {
      src.error(l.number, int(lead) + 1, "expected \"number: word, word, ...\"");
      continue;
    }
    std::string num_text = s.substr(lead, colon - lead);
    while (!num_text.empty() && (num_text.back() == ' ' || num_text.back() == '\t')) num_text.pop_back();
    const std::optional<int> num = number_parse(num_text, 0, 0xFFFF);
    if (!num) {
      src.error(l.number, int(lead) + 1, "expected a word number (0 to 65535) before ':'");
      continue;
    }
    // The <= lets one more round run at the very end of the line, so "5:" and a trailing comma
    // both yield an empty word and an error.
    for (size_t at = colon + 1; at <= s.size();) {
      size_t end = s.find(',', at);
      if (end == std::string::npos) end = s.size();
      size_t b = at, e = end;
      while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
      while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
      std::string w = s.substr(b, e - b);
      // Lower-cased before the checks and the look-up in `seen`, so "Look" and "look" count as the
      // same word.
      for (char& c : w)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
      const int column = int(b) + 1;
      if (const std::string why = word_problem(w); !why.empty()) {
        // A refused word is not entered in `seen`, so it cannot cause a second complaint about a
        // duplicate. The map spans all lines: a word may not stand under two numbers either.
        src.error(l.number, column, why);
      } else if (auto [it, fresh] = seen.emplace(w, WordAt{l.number, column}); !fresh) {
        src.error(l.number, column, "\"" + w + "\" is already listed at line " + std::to_string(it->second.line));
      } else {
        words.emplace_back(w, uint16_t(*num));
      }
      at = end + 1;
    }
  }
  if (errors.size() != before) return std::nullopt;
  layout = given;
  return words;
}

WordNumbers word_numbers(const WordList& words) {
  WordNumbers out;
  // A list from words_compile holds no word twice, so each of its words keeps its number.
  for (const auto& [w, n] : words) out.emplace(w, n);
  return out;
}
