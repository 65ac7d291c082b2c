// Reading text sources: lines split into tokens that remember their columns, numbers in range.
#pragma once
#include <optional>
#include <string>
#include <vector>
#include "compiler/build_error.h"

struct SourceToken {
  std::string text;
  int column = 0;  // from 1
};

struct SourceLine {
  int number = 0;             // from 1
  std::string text;           // the whole line, without its end
  std::vector<SourceToken> tokens;  // words separated by spaces or tabs, comments left out
};

// A text source being compiled: its name for errors and its lines.
struct SourceText {
  std::string file;
  std::vector<SourceLine> lines;
  BuildErrors* errors = nullptr;

  // Adds "file:line:column: message".
  void error(int line, int column, const std::string& message) const;
  void error(const SourceLine& l, const SourceToken& t, const std::string& message) const {
    error(l.number, t.column, message);
  }
};

// Splits `text` into lines (LF or CRLF) and tokens; with `comments`, a token that starts
// with '#' starts a comment that runs to the end of the line.
SourceText source_text(const std::string& file, const std::string& text, BuildErrors& errors,
                       bool comments = true);

// The whole file; false with an error naming it when it cannot be read.
bool file_read_text(const std::string& path, std::string& text, BuildErrors& errors);

// A decimal (or 0x hexadecimal) number in [lo, hi]; otherwise an error at the token saying
// "expected <what> (lo to hi)" and nothing.
std::optional<int> token_number(const SourceText& src, const SourceLine& line, const SourceToken& t,
                                int lo, int hi, const std::string& what);

// A text as a source line gives it (already trimmed): the text between the quotes when it is
// written in double quotes (so that it may start with '#' or a space, or end in one, or
// hold line breaks), with the escapes \n, \", \\ and \xNN (two hex digits) read; else the
// text itself, backslashes and all.
std::string text_unquote(const std::string& trimmed);
// The text as a source line writes it, quoted and escaped when it could not be read back
// otherwise.
std::string text_quote(const std::string& text);

// A number in [lo, hi] from plain text, or nothing.
std::optional<int> number_parse(const std::string& s, int lo, int hi);
