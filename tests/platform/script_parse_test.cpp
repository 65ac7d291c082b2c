// Headless script lines: the keys they give and the lines they refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/keys.h"

namespace {

using Op = ScriptStep::Op;

// A refused script fails the test here through EXPECT, not ASSERT, so the call still returns
// whatever steps it has. Callers therefore assert the number of steps before they index into them.
std::vector<ScriptStep> parse_ok(const std::string& text) {
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_TRUE(script_parse(text, "t.script", steps, error)) << error;
  return steps;
}

// One script line and the single key it must give: `sym` is the key without Shift, `mod` the
// modifier bits held with it, and `unicode` the character, 0 for keys such as the arrows that give
// none.
struct KeyCase {
  const char* line;
  uint16_t sym, mod, unicode;
};
// GoogleTest finds this by argument type and uses it to show the parameter of a failing case as
// its script line.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class KeyLine : public testing::TestWithParam<KeyCase> {};

// Only the key is compared, not the step's op, so the `down` and `up` lines in the table check key
// names and spacing, not press against release.
TEST_P(KeyLine, GivesTheKeyboardsSymbolModifiersAndCharacter) {
  const KeyCase& c = GetParam();
  std::vector<ScriptStep> steps = parse_ok(c.line);
  ASSERT_EQ(steps.size(), 1u);
  ASSERT_EQ(steps[0].keys.size(), 1u);
  const KeyStroke& k = steps[0].keys[0];
  EXPECT_EQ(k.sym, c.sym);
  EXPECT_EQ(k.mod, c.mod);
  EXPECT_EQ(k.unicode, c.unicode);
}

// The modifier words of a script stand for the left-hand keys; lines with several are matched by
// or-ing these bits.
constexpr uint16_t S = keymod::lshift, C = keymod::lctrl, A = keymod::lalt;

// Shifted characters give the key they share plus Shift, so `!` is `1` with S. Ctrl turns a letter
// or `[` into its control code, the low five bits: `c` is 0x63, which gives 3, and `[` is 0x5B,
// which gives 27; `+` keeps its character. In `CTRL++` the second plus is the key itself. Key and
// modifier words match in either case, but a single capital letter adds Shift.
INSTANTIATE_TEST_SUITE_P(
    Names, KeyLine,
    testing::Values(KeyCase{"key a", 'a', 0, 'a'}, KeyCase{"key A", 'a', S, 'A'},
                    KeyCase{"key 7", '7', 0, '7'}, KeyCase{"key !", '1', S, '!'},
                    KeyCase{"key ?", '/', S, '?'}, KeyCase{"key #", '3', S, '#'},
                    KeyCase{"key +", '=', S, '+'}, KeyCase{"key SHIFT+a", 'a', S, 'A'},
                    KeyCase{"key SHIFT+1", '1', S, '!'}, KeyCase{"key CTRL+c", 'c', C, 3},
                    KeyCase{"key CTRL+SHIFT+c", 'c', C | S, 3}, KeyCase{"key ALT+f", 'f', A, 'f'},
                    KeyCase{"key ALT+CTRL+x", 'x', A | C, 24}, KeyCase{"key CTRL++", '=', C | S, '+'},
                    KeyCase{"key ctrl+[", '[', C, 27}, KeyCase{"key ENTER", key::enter, 0, 13},
                    KeyCase{"key enter", key::enter, 0, 13}, KeyCase{"key ESC", key::escape, 0, 27},
                    KeyCase{"key BACKSPACE", key::backspace, 0, 8},
                    KeyCase{"key DELETE", key::del, 0, 127}, KeyCase{"key TAB", key::tab, 0, 9},
                    KeyCase{"key SPACE", key::space, 0, ' '}, KeyCase{"key UP", key::up, 0, 0},
                    KeyCase{"key PGDN", key::pgdn, 0, 0}, KeyCase{"key HOME", key::home, 0, 0},
                    KeyCase{"key KP5", key::kp5, 0, 0}, KeyCase{"key KPENTER", key::kp_enter, 0, 13},
                    KeyCase{"key SCROLLLOCK", key::scrolllock, 0, 0},
                    KeyCase{"key F1", key::f1, 0, 0}, KeyCase{"key F10", key::f10, 0, 0},
                    KeyCase{"key ALT+F10", key::f10, A, 0}, KeyCase{"down RIGHT", key::right, 0, 0},
                    KeyCase{"  up   LEFT   # let go", key::left, 0, 0}));

TEST(ScriptParse, TypeGivesOneKeyPerCharacterWithShiftForCapitals) {
  std::vector<ScriptStep> steps = parse_ok("type Hello, #1!");
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].op, Op::press);
  const std::string text = "Hello, #1!";
  ASSERT_EQ(steps[0].keys.size(), text.size());  // `#` inside the text is text
  EXPECT_EQ(steps[0].keys[0].sym, 'h');
  EXPECT_EQ(steps[0].keys[0].mod, S);
  EXPECT_EQ(steps[0].keys[0].unicode, 'H');
  for (size_t i = 0; i < text.size(); ++i) EXPECT_EQ(steps[0].keys[i].unicode, text[i]) << i;
  EXPECT_EQ(steps[0].keys[1].mod, 0);
  // Index 6 is the space after the comma in "Hello, #1!".
  EXPECT_EQ(steps[0].keys[6].sym, ' ');
}

TEST(ScriptParse, ReadsEveryCommandSkippingCommentsAndBlankLines) {
  std::vector<ScriptStep> steps = parse_ok(
      "# a comment\n"
      "\n"
      "wait 12   # the intro\r\n"
      "key ENTER\n"
      "   \t\n"
      "shot out/first shot.png\n"
      "state s.json # after\n"
      "sleep 86400000 # a day\n"
      "quit\n");
  ASSERT_EQ(steps.size(), 6u);
  EXPECT_EQ(steps[0].op, Op::wait);
  EXPECT_EQ(steps[0].cycles, 12u);
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[1].op, Op::press);
  EXPECT_EQ(steps[1].line, 4);
  EXPECT_EQ(steps[2].op, Op::shot);
  EXPECT_EQ(steps[2].path, "out/first shot.png");
  EXPECT_EQ(steps[3].op, Op::state);
  EXPECT_EQ(steps[3].path, "s.json");
  EXPECT_EQ(steps[4].op, Op::sleep);
  // 24 * 60 * 60 * 1000, the longest sleep accepted; BadLine has 86400001 refused.
  EXPECT_EQ(steps[4].ms, 86400000u);
  EXPECT_EQ(steps[5].op, Op::quit);
  EXPECT_EQ(steps[5].line, 9);
}

struct BadCase {
  const char* text;
  const char* error;
};
// Shows the expected message, which stays on one line, while the script text can hold newlines and
// a non-ASCII byte.
void PrintTo(const BadCase& c, std::ostream* os) { *os << '"' << c.error << '"'; }

class BadLine : public testing::TestWithParam<BadCase> {};

TEST_P(BadLine, IsRefusedWithFileLineAndReason) {
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_FALSE(script_parse(GetParam().text, "t.script", steps, error));
  EXPECT_EQ(error, GetParam().error);
  EXPECT_TRUE(steps.empty());
}

// A number too large for 64 bits, such as twenty nines, is reported as a bad number, while
// 86400001 can be read and gets the limit message instead. Text is checked byte by byte, so an
// accented letter in UTF-8 is reported by its first byte, 0xC3.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadLine,
    testing::Values(
        BadCase{"wait 1\npress a\n", "t.script:2: unknown command 'press'"},
        BadCase{"wait\n", "t.script:1: wait needs a number of cycles"},
        BadCase{"wait -3\n", "t.script:1: bad number of cycles '-3'"},
        BadCase{"wait 5x\n", "t.script:1: bad number of cycles '5x'"},
        BadCase{"wait 99999999999999999999999\n",
                "t.script:1: bad number of cycles '99999999999999999999999'"},
        BadCase{"wait 2 3\n", "t.script:1: unexpected '3' at the end of the line"},
        BadCase{"sleep\n", "t.script:1: sleep needs a number of milliseconds"},
        BadCase{"sleep 1.5\n", "t.script:1: bad number of milliseconds '1.5'"},
        BadCase{"sleep 86400001\n", "t.script:1: sleep takes at most 86400000 ms, not 86400001"},
        BadCase{"sleep 99999999999999999999\n",
                "t.script:1: bad number of milliseconds '99999999999999999999'"},
        BadCase{"sleep 5 ms\n", "t.script:1: unexpected 'ms' at the end of the line"},
        BadCase{"\n\nkey\n", "t.script:3: key needs a key name"},
        BadCase{"key RETURN\n", "t.script:1: unknown key name 'RETURN'"},
        BadCase{"key F11\n", "t.script:1: unknown key name 'F11'"},
        BadCase{"key CTRL+\n", "t.script:1: unknown key name 'CTRL+'"},
        BadCase{"down ab\n", "t.script:1: unknown key name 'ab'"},
        BadCase{"key a b\n", "t.script:1: unexpected 'b' at the end of the line"},
        BadCase{"type\n", "t.script:1: type needs text"},
        BadCase{"type caf\xc3\xa9\n", "t.script:1: cannot type character 0xC3"},
        BadCase{"shot\n", "t.script:1: shot needs a file name"},
        BadCase{"state   # nothing\n", "t.script:1: state needs a file name"},
        BadCase{"quit now\n", "t.script:1: unexpected 'now' at the end of the line"}));

}  // namespace
