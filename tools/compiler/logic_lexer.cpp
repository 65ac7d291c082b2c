// The logic language's lexer: one pass over the text, tracking line and column.
#include "compiler/logic_lexer.h"

#include <cctype>
#include <string_view>

namespace {
// Longest first, so that "<=" is not read as "<" then "=".
constexpr std::string_view kPuncts[] = {"&&", "||", "==", "!=", "<=", ">=", "+=", "-=", "*=",
                                        "/=", "++", "--", "(",  ")",  "{",  "}",  ",",  ";",
                                        ":",  "!",  "<",  ">",  "=",  "*"};

// The cast is needed because isalpha is undefined for negative values, which a plain char holds
// for bytes above 127 where char is signed.
bool name_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
// Digits and '.' may follow the first character, so v30 and set.view are each one token.
bool name_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}
// -1 also for the '\0' that peek gives past the end, which is what stops the digit loops there.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Cursor over one source text. It keeps references, so both strings must outlive it, and position
// is only right while every step goes through advance().
struct Lexer {
  const std::string& file;
  const std::string& src;
  size_t i = 0;
  int line = 1, col = 1;

  bool more() const { return i < src.size(); }
  // Looking past the end gives '\0', so callers can test two characters ahead without a bounds
  // check; more() is what tells the real end.
  char peek(size_t k = 0) const { return i + k < src.size() ? src[i + k] : '\0'; }
  // Has no bounds check: call it only after more() or a peek() that matched a real character.
  // Columns count bytes, so a tab is one column.
  void advance() {
    if (src[i++] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  SourcePos here() const { return SourcePos{file, line, col}; }

  // Skips blanks and comments; false (with an error) for an unclosed comment.
  bool skip_space(BuildErrors& errors) {
    while (more()) {
      if (std::isspace(static_cast<unsigned char>(peek()))) {
        advance();
      } else if (peek() == '/' && peek(1) == '/') {
        while (more() && peek() != '\n') advance();
      } else if (peek() == '/' && peek(1) == '*') {
        // Kept so that an unclosed comment is reported where it opens, not at the end of the file.
        const SourcePos start = here();
        advance(), advance();
        while (more() && !(peek() == '*' && peek(1) == '/')) advance();
        if (!more()) {
          errors.push_back(error_at(start, "the comment is not closed: expected */"));
          return false;
        }
        advance(), advance();
      } else {
        return true;
      }
    }
    return true;
  }

  Token number() {
    Token t{TokenKind::number, "", 0, here()};
    const size_t start = i;
    long v = 0;
    // At least one hex digit must follow: in "0xg" only the 0 is read here, and logic_lex then
    // rejects the x that touches it. 0xFE gives 15 * 16 + 14 = 254.
    if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X') && hex_digit(peek(2)) >= 0) {
      advance(), advance();
      while (hex_digit(peek()) >= 0) {
        v = std::min(v * 16 + hex_digit(peek()), 1L << 40);  // large stays large
        advance();
      }
    } else {
      while (std::isdigit(static_cast<unsigned char>(peek()))) {
        v = std::min(v * 10 + (peek() - '0'), 1L << 40);
        advance();
      }
    }
    t.value = v;
    // The spelling is kept beside the value so that messages can show 0xFE as it was written.
    t.text = src.substr(start, i - start);
    return t;
  }

  // A text in double quotes; false (with an error) when it is not closed on its line or
  // holds an escape that is not one of \n \" \\ \xNN.
  bool text(Token& t, BuildErrors& errors) {
    t = Token{TokenKind::text, "", 0, here()};
    advance();  // the opening quote
    while (more() && peek() != '"' && peek() != '\n') {
      if (peek() != '\\') {
        t.text += peek();
        advance();
        continue;
      }
      const SourcePos esc = here();
      advance();
      const char c = peek();
      if (c == 'n') t.text += '\n';
      else if (c == '"' || c == '\\') t.text += c;
      else if (c == 'x' && hex_digit(peek(1)) >= 0 && hex_digit(peek(2)) >= 0) {
        // Exactly two digits are read: \x41 gives 4 * 16 + 1 = 65, and a third digit would be
        // ordinary text.
        t.text += char(hex_digit(peek(1)) * 16 + hex_digit(peek(2)));
        // Passes the x and the first digit; the advance() shared by all escapes passes the second.
        advance(), advance();
      } else {
        errors.push_back(error_at(esc, "unknown escape in the text: expected \\n, \\\", \\\\ or \\xNN"));
        return false;
      }
      advance();
    }
    // The loop also stops at a newline or at the end of the source, and neither is a closing
    // quote.
    if (peek() != '"') {
      errors.push_back(error_at(t.pos, "the text is not closed: expected \" before the end of the line"));
      return false;
    }
    advance();
    return true;
  }
};
}  // namespace

BuildError error_at(const SourcePos& pos, const std::string& message) {
  return BuildError{pos.file, pos.line, pos.column, message};
}

// Takes one token per round, chosen by its first character. A number has no sign, and a lone '-'
// is no operator, so "-5" is an error. On failure `out` keeps the tokens read so far and has no
// end token.
bool logic_lex(const std::string& file, const std::string& text, std::vector<Token>& out,
               BuildErrors& errors) {
  Lexer lx{file, text};
  for (;;) {
    if (!lx.skip_space(errors)) return false;
    if (!lx.more()) break;
    const char c = lx.peek();
    if (std::isdigit(static_cast<unsigned char>(c))) {
      out.push_back(lx.number());
      // Refuses "12abc" and "1.5" instead of splitting them into a number and something else.
      if (name_char(lx.peek())) {
        errors.push_back(error_at(lx.here(), "a number ends here: expected a space or an operator"));
        return false;
      }
      continue;
    }
    if (name_start(c) || c == '#') {
      // The position is taken before the '#' is passed, so a directive is reported at its '#'.
      Token t{c == '#' ? TokenKind::directive : TokenKind::name, "", 0, lx.here()};
      if (c == '#') lx.advance();
      const size_t start = lx.i;
      // Can only fail after a '#', when a blank or another character follows it directly, as in "#
      // define".
      if (!name_start(lx.peek())) {
        errors.push_back(error_at(t.pos, "expected a directive name after #"));
        return false;
      }
      while (name_char(lx.peek())) lx.advance();
      t.text = text.substr(start, lx.i - start);
      out.push_back(t);
      continue;
    }
    if (c == '"') {
      Token t;
      if (!lx.text(t, errors)) return false;
      out.push_back(t);
      continue;
    }
    bool found = false;
    for (std::string_view p : kPuncts) {
      // Near the end of the text substr gives a shorter piece, which simply does not match.
      if (std::string_view(text).substr(lx.i, p.size()) != p) continue;
      out.push_back(Token{TokenKind::punct, std::string(p), 0, lx.here()});
      for (size_t k = 0; k < p.size(); ++k) lx.advance();
      found = true;
      break;
    }
    if (!found) {
      errors.push_back(error_at(lx.here(), std::string("unexpected character '") + c +
                                               "': expected a name, a number, a text or an operator"));
      return false;
    }
  }
  // Later stages stop at this token instead of checking the vector's size, and its position serves
  // errors at the end of the file.
  out.push_back(Token{TokenKind::end, "", 0, lx.here()});
  return true;
}
