// Text output as the rest of the system needs it now: message windows and the escape char.
#pragma once
#include <cstdint>
#include <string>

struct Game;

struct TextState {
  uint8_t escape_char = '\\';
};

// Shows `text` and waits for ENTER (returns 1) or ESC (returns 0).
int message_box(Game& g, const std::string& text);
