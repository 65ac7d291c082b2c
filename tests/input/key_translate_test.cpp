// Key translation: the key code each kind of key press gives, and the direction keys.
#include <gtest/gtest.h>

#include "input/events.h"
#include "platform/keys.h"

namespace {

// Pins the key code that a symbol, its modifiers and its character give together, one table row
// per press, and separately the direction numbers of the movement keys. A row's text appears in
// the failure message to tell which press went wrong.
struct Case {
  const char* what;
  uint16_t sym, mod, unicode;
  uint16_t code;
};

class KeyCode : public testing::TestWithParam<Case> {};

// The order shows in rows where two rules could apply: ALT+CTRL+c gives ALT's 0x2E00, not CTRL's
// 3.
TEST_P(KeyCode, FollowsThePrecedenceOfFunctionAltCtrlSpecialCharacter) {
  const Case& c = GetParam();
  EXPECT_EQ(key_translate(c.sym, c.mod, c.unicode), c.code) << c.what;
}

constexpr uint16_t LA = keymod::lalt, RA = keymod::ralt, LC = keymod::lctrl,
                   RC = keymod::rctrl, LS = keymod::lshift;

// Keys without a character carry their number in the high byte, so F1 is 0x3B00, bound elsewhere
// as low 0x00 and high 0x3B. CTRL turns letters into 1 to 26. A result of 0 means the press has no
// code.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCode,
    testing::Values(
        Case{"F1", key::f1, 0, 0, 0x3B00}, Case{"F10", key::f10, 0, 0, 0x4400},
        Case{"ALT+F1 is still F1", key::f1, LA, 0, 0x3B00},
        Case{"ALT+f", 'f', LA, 'f', 0x2100}, Case{"right ALT+a", 'a', RA, 'a', 0x1E00},
        Case{"ALT+z", 'z', LA, 'z', 0x2C00}, Case{"ALT+SHIFT+q", 'q', LA | LS, 'Q', 0x1000},
        Case{"ALT+1 has no code", '1', LA, '1', 0}, Case{"ALT+ENTER", key::enter, LA, 13, 0},
        Case{"ALT wins over CTRL", 'c', LA | LC, 3, 0x2E00},
        Case{"CTRL+C", 'c', LC, 3, 3}, Case{"right CTRL+a", 'a', RC, 1, 1},
        Case{"CTRL+z", 'z', LC, 26, 26}, Case{"CTRL+1 has no code", '1', LC, '1', 0},
        Case{"CTRL+ESC", key::escape, LC, 27, 0},
        Case{"Shift+a", 'a', LS, 'A', 65}, Case{"a", 'a', 0, 'a', 97},
        Case{"Backspace", key::backspace, 0, 8, 8}, Case{"Delete", key::del, 0, 127, 8},
        Case{"Tab", key::tab, 0, 9, 9}, Case{"Return", key::enter, 0, 13, 13},
        Case{"keypad Enter", key::kp_enter, 0, 13, 13}, Case{"Escape", key::escape, 0, 27, 27},
        Case{"keypad 7 is an ordinary key", 263, 0, '7', '7'},
        Case{"character above 127", 233, 0, 233, 0}, Case{"no character", 310, 0, 0, 0},
        Case{"character 127", 'x', 0, 127, 127}));

TEST(KeyDirection, MapsTheEightMovementKeysClockwiseFromUp) {
  const uint16_t syms[] = {key::up,   key::pgup, key::right, key::pgdn,
                           key::down, key::end,  key::left,  key::home};
  // Directions count from 1, hence the d - 1. Keypad 5 gives the same 0 as 'a', so this result
  // alone cannot tell a stop from an ordinary key.
  for (uint16_t d = 1; d <= 8; ++d) EXPECT_EQ(key_direction(syms[d - 1]), d);
  EXPECT_EQ(key_direction(key::kp5), 0);
  EXPECT_EQ(key_direction('a'), 0);
  EXPECT_EQ(key_direction(key::scrolllock), 0);
}

}  // namespace
