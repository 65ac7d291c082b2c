// Reading text sources: lines split into tokens that remember their columns, numbers in range.
#include "compiler/source_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

// Turns text sources into numbered lines and tokens, parses bounded numbers, and quotes or
// unquotes text values. source_text builds a SourceText that points at the caller's error list, so
// that list must outlive it; token_number and other parsers then report through error() at the
// position a token came from. number_parse does the digit work for both token_number and the \xNN
// escape. text_quote and text_unquote are a pair: a change to the escapes of one needs the same
// change in the other.
void SourceText::error(int line, int column, const std::string& message) const {
  if (errors) errors->push_back({file, line, column, message});
}

SourceText source_text(const std::string& file, const std::string& text, BuildErrors& errors,
                       bool comments) {
  SourceText src{file, {}, &errors};
  size_t start = 0;
  // The test on number gives an empty text one empty line. A final line break adds no further
  // line: "a\n" gives one line, since start is then past the end.
  for (int number = 1; start < text.size() || number == 1; ++number) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    SourceLine line{number, text.substr(start, end - start), {}};
    // The split is at LF only, so the CR of a CRLF ending is still on the line and has to go
    // before tokens are cut.
    if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    const std::string& s = line.text;
    for (size_t i = 0; i < s.size();) {
      if (s[i] == ' ' || s[i] == '\t') {
        ++i;
        continue;
      }
      // Tested only where a token would start, so the line's text keeps the comment while its
      // tokens stop before it.
      if (comments && s[i] == '#') break;
      size_t j = i;
      while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;  // '#' inside a word is kept: c#4
      line.tokens.push_back({s.substr(i, j - i), int(i) + 1});
      i = j;
    }
    src.lines.push_back(std::move(line));
    start = end + 1;
    if (end == text.size()) break;
  }
  return src;
}

bool file_read_text(const std::string& path, std::string& text, BuildErrors& errors) {
  // Binary mode passes line ends through unchanged; source_text deals with CRLF itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back({path, 0, 0, std::string("cannot be read: ") + std::strerror(errno)});
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

// Accepts one optional sign, then digits up to the end of the string; a stray character, a lone
// sign or an empty string gives nothing.
std::optional<int> number_parse(const std::string& s, int lo, int hi) {
  const bool minus = !s.empty() && s[0] == '-';
  const size_t from = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;  // signs for steps
  if (s.size() == from) return std::nullopt;
  // Needs at least one digit after the prefix: a bare "0x" is read as decimal and fails at the x.
  const bool hex = s.size() > from + 2 && s[from] == '0' && (s[from + 1] == 'x' || s[from + 1] == 'X');
  // The bound on the magnitude while digits are read. For "-300" in [-255, 255] the limit is 255,
  // and v goes 3, 30, 300 and stops there.
  const long limit = minus ? -long(lo) : long(hi);
  long v = 0;
  for (size_t i = from + (hex ? 2 : 0); i < s.size(); ++i) {
    const char c = s[i];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    v = v * (hex ? 16 : 10) + d;
    if (v > limit) return std::nullopt;  // also keeps long digit strings from overflowing
  }
  if (minus) v = -v;
  // The limit covers one end of the range only: "5" in [10, 20] passes it and is refused here.
  if (v < lo || v > hi) return std::nullopt;
  return int(v);
}

std::optional<int> token_number(const SourceText& src, const SourceLine& line, const SourceToken& t,
                                int lo, int hi, const std::string& what) {
  std::optional<int> v = number_parse(t.text, lo, hi);
  if (!v)
    src.error(line, t, "expected " + what + " (" + std::to_string(lo) + " to " + std::to_string(hi) +
                           "), found \"" + t.text + "\"");
  return v;
}

// Text without a quote at both ends comes back untouched, so escapes are read only inside quotes.
std::string text_unquote(const std::string& t) {
  if (t.size() < 2 || t.front() != '"' || t.back() != '"') return t;
  std::string out;
  const size_t end = t.size() - 1;
  for (size_t i = 1; i < end; ++i) {
    const char c = t[i];
    const char next = i + 1 < end ? t[i + 1] : '\0';
    // Reads one hex digit, or gives nothing at or past the closing quote, so an escape cut short
    // by the end of the text is not read.
    auto hex = [&](size_t at) { return at < end ? number_parse(std::string("0x") + t[at], 0, 15) : std::nullopt; };
    if (c != '\\' || i + 1 >= end) {
      out += c;
    } else if (next == 'n') {
      out += '\n', ++i;
    } else if (next == '"' || next == '\\') {
      out += next, ++i;
    } else if (const auto hi = hex(i + 2), lo = hex(i + 3); next == 'x' && hi && lo) {
      // For \x41 hi is 4 and lo is 1, giving 65, the letter A. The 3 added here and the loop's own
      // step pass all four characters.
      out += char(*hi * 16 + *lo), i += 3;
    } else {
      out += c;  // a backslash before anything else stands for itself
    }
  }
  return out;
}

std::string text_quote(const std::string& t) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  auto control = [](char c) { return (unsigned char)c < 0x20 || c == 0x7F; };
  // Plain text must survive the trip through a source line: a leading # would start a comment,
  // blanks at the ends would be trimmed, and quotes at both ends would be taken off by
  // text_unquote. Backslashes alone need no quoting.
  const bool plain = t.empty() || (t[0] != '#' && !blank(t.front()) && !blank(t.back()) &&
                                   !(t.size() >= 2 && t.front() == '"' && t.back() == '"') &&
                                   std::none_of(t.begin(), t.end(), control));
  if (plain) return t;
  std::string out = "\"";
  for (const char c : t) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '"' || c == '\\') {
      out += '\\', out += c;
    } else if (control(c)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", unsigned((unsigned char)c));
      out += hex;
    } else {
      out += c;
    }
  }
  return out + '"';
}
