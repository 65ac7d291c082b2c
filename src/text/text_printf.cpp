// The small formatter of the interpreter's own texts, output through char_put.
#include <cstdio>

#include "core/game.h"
#include "text/text.h"

namespace {
uint16_t number_of(const PrintfArg* arg) {
  const uint16_t* n = arg ? std::get_if<uint16_t>(arg) : nullptr;
  return n ? *n : 0;
}
}  // namespace

// A conversion without a value left (or with a value of the other kind) gives 0 or
// nothing rather than reading past the arguments.
std::string text_format(const char* format, std::initializer_list<PrintfArg> args) {
  const PrintfArg* next = args.begin();
  auto take = [&]() -> const PrintfArg* { return next != args.end() ? next++ : nullptr; };
  std::string out;
  char digits[8];
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    switch (p[1]) {
      case 'c': out += char(number_of(take())); break;
      case 'd': std::snprintf(digits, sizeof digits, "%d", int(int16_t(number_of(take())))); out += digits; break;
      case 'u': std::snprintf(digits, sizeof digits, "%u", unsigned(number_of(take()))); out += digits; break;
      case 'x': std::snprintf(digits, sizeof digits, "%x", unsigned(number_of(take()))); out += digits; break;
      case 's': {
        const PrintfArg* arg = take();
        const char* const* s = arg ? std::get_if<const char*>(arg) : nullptr;
        if (s && *s) out += *s;
        break;
      }
      default:  // the '%' is shown and the next character is an ordinary one, a '%' too
        out += '%';
        if (p[1] == '\0') continue;
        out += p[1];
        break;
    }
    ++p;
  }
  return out;
}

void text_printf(Game& g, const char* format, std::initializer_list<PrintfArg> args) {
  for (char c : text_format(format, args)) char_put(g, uint8_t(c));
}
