// Tokens of the logic language: names, numbers, texts, operators and # directives, each
// with the file, line and column it was read at.
#pragma once
#include <string>
#include <vector>
#include "compiler/build_error.h"

struct SourcePos {
  std::string file;
  int line = 0;
  int column = 0;
};

enum class TokenKind { name, number, text, punct, directive, end };

struct Token {
  TokenKind kind = TokenKind::end;
  std::string text;  // the name, the operator, the directive word, or the text's bytes
  long value = 0;    // a number's value
  SourcePos pos;
};

// An error at `pos`, in the compiler's error record.
BuildError error_at(const SourcePos& pos, const std::string& message);

// The tokens of `text`, ending with one `end` token. Names hold letters, digits, '.' and
// '_' (command names such as set.view); numbers are decimal or 0x hex; texts are in
// double quotes with \n, \", \\ and \xNN; `//` and `/* */` are comments. A '#' followed by
// a name gives a directive token. False (and an error) on a character that starts no
// token, an unclosed text or an unclosed comment.
bool logic_lex(const std::string& file, const std::string& text, std::vector<Token>& out,
               BuildErrors& errors);
