// Expansion of game texts: the substitutions %g %m %o %s %v %w, escapes, and wrapping.
#include <optional>

#include "core/game.h"
#include "text/text.h"

namespace {
constexpr uint16_t kMaxLines = 19;  // the expansion stops once a break has passed this
constexpr uint32_t kMaxPadding = 10;  // %vN|W pads to at most this many characters

struct Expansion {
  Expansion(Game& game, uint16_t width) : g(game), max_width(width) {}

  Game& g;
  uint16_t max_width;
  std::string out;
  uint16_t line_len = 0, line_count = 0, widest = 0;
  std::optional<size_t> last_space;
  bool done = false;  // too many lines, or the buffer is full

  void line_finish() {
    ++line_count;
    if (line_len > widest) widest = line_len;
    line_len = 0;
  }

  void append(char c) {
    if (out.size() >= kWindowBufferSize) {
      done = true;  // what lies past the buffer is dropped
      return;
    }
    out.push_back(c);
  }

  void line_break() {
    if (!last_space) {
      append('\n');  // a hard break after exactly max_width characters
      line_finish();
      return;
    }
    const size_t space = *last_space;
    line_len = uint16_t(line_len - (out.size() - space));
    line_finish();
    out[space] = '\n';
    last_space.reset();
    line_len = uint16_t(out.size() - space - 1);  // the partial word carried over
  }

  void text(const char* p, int depth);
  void substitute(char letter, uint32_t n, const char*& p, int depth);
};

// While a message of logic 0 is expanded, logic 0 counts as the current logic.
class CurrentLogic {
 public:
  CurrentLogic(Game& g, LogicRecord* lg) : g_(g), saved_(g.logic.current) { g.logic.current = lg; }
  ~CurrentLogic() { g_.logic.current = saved_; }
  CurrentLogic(const CurrentLogic&) = delete;
  CurrentLogic& operator=(const CurrentLogic&) = delete;

 private:
  Game& g_;
  LogicRecord* saved_;
};

LogicRecord* logic0(Game& g) {
  for (LogicRecord* lg = g.logic.head.get(); lg; lg = lg->next.get())
    if (lg->num == 0) return lg;
  return nullptr;
}

// Decimal digits at p, taken whole; a number too large for any table saturates.
uint32_t number_read(const char*& p) {
  uint32_t n = 0;
  for (; *p >= '0' && *p <= '9'; ++p) n = n < 100000 ? n * 10 + uint32_t(*p - '0') : n;
  return n;
}

void Expansion::text(const char* p, int depth) {
  while (!done) {
    if (line_len >= max_width) {
      line_break();
      if (*p == '\0' || line_count > kMaxLines) {
        done = done || line_count > kMaxLines;
        return;
      }
    }
    const char c = *p++;
    if (c == '\0') return;
    if (uint8_t(c) == g.text.escape_char) {
      if (*p == '\0') return;  // an escape at the very end is dropped
      append(*p++);
      ++line_len;
    } else if (c == '\n') {
      append(c);
      line_finish();
      last_space.reset();
    } else if (c == ' ') {
      last_space = out.size();
      append(c);
      ++line_len;
    } else if (c == '%') {
      const char letter = *p;
      if (letter == '\0') return;  // a '%' at the very end is dropped
      ++p;
      const uint32_t n = number_read(p);
      substitute(letter, n, p, depth);
    } else {
      append(c);
      ++line_len;
    }
  }
}

// Numbers past a table's end substitute nothing.
void Expansion::substitute(char letter, uint32_t n, const char*& p, int depth) {
  if (depth >= kMaxSubstitutionDepth) {
    if (letter == 'v' && *p == '|') number_read(++p);  // the padding goes with the %v
    return;
  }
  const int inner = depth + 1;
  switch (letter) {
    case 'g':
      if (LogicRecord* lg = logic0(g); lg && n <= 255) {
        CurrentLogic as_logic0(g, lg);
        if (const char* msg = message_text(g, uint8_t(n))) text(msg, inner);
      }
      break;
    case 'm':
      if (n <= 255)
        if (const char* msg = message_text(g, uint8_t(n))) text(msg, inner);
      break;
    case 'o':
      if (n <= 255) text(item_name(g, g.state.vars[n]).c_str(), inner);
      break;
    case 's':
      if (n < kStringCount) text(std::string(game_string(g.state, n)).c_str(), inner);
      break;
    case 'v': {
      uint32_t width = 0;
      if (*p == '|') width = number_read(++p);
      if (n > 255) break;
      std::string num = std::to_string(g.state.vars[n]);
      if (width > kMaxPadding) width = kMaxPadding;
      if (num.size() < width) num.insert(0, width - num.size(), '0');
      text(num.c_str(), inner);
      break;
    }
    case 'w':  // the entered line's words, counted from 1; nothing past the last
      if (n >= 1 && n <= kWordsMax) text(std::string(word_text(g, int(n) - 1)).c_str(), inner);
      break;
    default: break;   // any other letter: the '%', the letter and the digits are dropped
  }
}
}  // namespace

Expanded text_expand(Game& g, const char* text, uint16_t width) {
  Expansion e(g, width);
  if (text) {
    e.text(text, 0);
    e.line_finish();
  }
  return {std::move(e.out), e.line_count, e.widest};
}
