// Key translation: platform key events to 16-bit key codes and directions.
#include <array>

#include "input/events.h"
#include "input/key_codes.h"
#include "platform/keys.h"

namespace {

// PC keyboard scan codes (set 1) of the letters a to z.
constexpr std::array<uint8_t, 26> kLetterScanCodes{
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

struct DirectionKey {
  uint16_t sym;
  uint16_t direction;
};
// Directions must stay within 1 to 8, since the event code uses direction - 1 to index the eight
// held flags.
constexpr std::array<DirectionKey, 8> kDirectionKeys{{{key::up, 1}, {key::pgup, 2},
                                                      {key::right, 3}, {key::pgdn, 4},
                                                      {key::down, 5}, {key::end, 6},
                                                      {key::left, 7}, {key::home, 8}}};

// Lower case only; this also keeps sym - 'a' inside the 26-entry scan code table.
bool is_letter(uint16_t sym) { return sym >= 'a' && sym <= 'z'; }

}  // namespace

uint16_t key_translate(uint16_t sym, uint16_t mod, uint16_t unicode) {
  // Tested before the modifiers, so ALT or CTRL held with a function key changes nothing.
  if (sym >= key::f1 && sym <= key::f10) return uint16_t((sym - 223) * 256);
  // ALT wins over CTRL; ALT+a gives 0x1E00, while ALT with a non-letter gives 0, even for ENTER.
  if (mod & (keymod::lalt | keymod::ralt))
    return is_letter(sym) ? uint16_t(kLetterScanCodes[sym - 'a'] * 256) : 0;
  // CTRL+c is 99 - 96 = 3, kCtrlC.
  if (mod & (keymod::lctrl | keymod::rctrl)) return is_letter(sym) ? uint16_t(sym - 96) : 0;
  switch (sym) {
    case key::backspace:
    case key::del: return kBackspace;
    case key::tab: return kTab;
    case key::enter:
    case key::kp_enter: return kEnter;
    case key::escape: return kEsc;
    default: break;
  }
  // Characters outside ASCII become 0, which key_wait skips.
  return unicode >= 1 && unicode <= 127 ? unicode : 0;
}

uint16_t key_direction(uint16_t sym) {
  for (const DirectionKey& k : kDirectionKeys)
    if (k.sym == sym) return k.direction;
  return 0;
}
