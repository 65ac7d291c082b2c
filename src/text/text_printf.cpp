// The small formatter of the interpreter's own texts, output through char_put.
#include <cstdio>

#include "core/game.h"
#include "text/text.h"

namespace {
void chars_put(Game& g, const char* s) {
  while (*s) char_put(g, uint8_t(*s++));
}

uint16_t number_of(const PrintfArg* arg) {
  const uint16_t* n = arg ? std::get_if<uint16_t>(arg) : nullptr;
  return n ? *n : 0;
}
}  // namespace

// A conversion without a value left (or with a value of the other kind) prints 0 or
// nothing rather than reading past the arguments.
void text_printf(Game& g, const char* format, std::initializer_list<PrintfArg> args) {
  const PrintfArg* next = args.begin();
  auto take = [&]() -> const PrintfArg* { return next != args.end() ? next++ : nullptr; };
  char digits[8];
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      char_put(g, uint8_t(*p));
      continue;
    }
    const char conv = p[1];
    switch (conv) {
      case 'c': char_put(g, uint8_t(number_of(take()))); break;
      case 'd': std::snprintf(digits, sizeof digits, "%d", int(int16_t(number_of(take())))); break;
      case 'u': std::snprintf(digits, sizeof digits, "%u", unsigned(number_of(take()))); break;
      case 'x': std::snprintf(digits, sizeof digits, "%x", unsigned(number_of(take()))); break;
      case 's': {
        const PrintfArg* arg = take();
        const char* const* s = arg ? std::get_if<const char*>(arg) : nullptr;
        if (s && *s) chars_put(g, *s);
        break;
      }
      default: char_put(g, '%'); continue;  // the next character is an ordinary one
    }
    if (conv == 'd' || conv == 'u' || conv == 'x') chars_put(g, digits);
    ++p;
  }
}
