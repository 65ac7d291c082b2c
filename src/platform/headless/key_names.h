// Key names of headless scripts and the events a US keyboard gives for them.
#pragma once
#include <cstdint>
#include <string_view>

// One key as the keyboard reports it: symbol, modifiers and translated character.
struct KeyStroke {
  uint16_t sym = 0;
  uint16_t mod = 0;
  uint16_t unicode = 0;
};

// NAME: a printable character, or ENTER ESC BACKSPACE DELETE TAB SPACE UP DOWN LEFT RIGHT
// HOME END PGUP PGDN KP5 KPENTER SCROLLLOCK F1..F10 (any case), after any of the prefixes
// ALT+ CTRL+ SHIFT+. False for anything else.
bool key_name_parse(std::string_view name, KeyStroke& out);

// The key that types character c (printable ASCII or tab); upper-case letters and the
// shifted symbols of a US keyboard come with SHIFT held. False for other characters.
bool key_from_char(char c, KeyStroke& out);
