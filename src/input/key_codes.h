// The game's key codes: what a key press gives the scripts, the line editor, the menus and
// the windows that wait for an answer (the characters below 32 are their control codes).
#pragma once
#include <cstdint>

inline constexpr uint16_t kCtrlC = 3;
inline constexpr uint16_t kBackspace = 8;
inline constexpr uint16_t kTab = 9;
inline constexpr uint16_t kLineFeed = 10;  // Ctrl+J
inline constexpr uint16_t kEnter = 13;
inline constexpr uint16_t kCtrlX = 24;
inline constexpr uint16_t kEsc = 27;
