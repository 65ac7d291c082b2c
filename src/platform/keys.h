// Key symbols and modifier bits as the platform reports them (the SDL 1.2 numbering).
#pragma once
#include <cstdint>

namespace key {
constexpr uint16_t backspace = 8, tab = 9, enter = 13, escape = 27, space = 32, del = 127;
constexpr uint16_t kp5 = 261, kp_enter = 271;
constexpr uint16_t up = 273, down = 274, right = 275, left = 276;
constexpr uint16_t home = 278, end = 279, pgup = 280, pgdn = 281;
constexpr uint16_t f1 = 282, f10 = 291;
constexpr uint16_t scrolllock = 302;
}  // namespace key

namespace keymod {
constexpr uint16_t lshift = 0x0001, rshift = 0x0002;
constexpr uint16_t lctrl = 0x0040, rctrl = 0x0080;
constexpr uint16_t lalt = 0x0100, ralt = 0x0200;
}  // namespace keymod
