// Picture sources: every opcode by name with its bytes, and errors with their place.
#include <gtest/gtest.h>

#include "compiler/picture_source.h"
#include "tools/compiler/build_test_util.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The whole byte string is compared, so a stray or missing byte fails as surely as a wrong one.
// Even empty text gives the end byte 0xFF, and raw bytes that already contain 0xFF still get the
// closing one after the last opcode.
TEST(PictureSource, EveryOpcodeByName) {
  // A relative step packs dx in the high four bits and dy in the low four, each as a sign bit of 8
  // plus a magnitude: -5 0 is 0xD0 and 7 -7 is 0x7F. The pen byte is the size plus 0x10 for square
  // and 0x20 for splatter, so splatter square 7 is 0x37.
  struct Case {
    const char* text;
    Bytes bytes;
  } cases[] = {
      {"", {0xFF}},
      {"visual 4\nvisual off\npriority 15\npriority off  # planes\n", {0xF0, 4, 0xF1, 0xF2, 15, 0xF3, 0xFF}},
      {"line 10 20 30 40 159 167", {0xF6, 10, 20, 30, 40, 159, 167, 0xFF}},
      {"line 5 6", {0xF6, 5, 6, 0xFF}},
      {"xcorner 10 10 20 30 40\nycorner 1 2 3", {0xF5, 10, 10, 20, 30, 40, 0xF4, 1, 2, 3, 0xFF}},
      {"relative 2 10 -5 0 5 0 7 -7 -6 7 0 0", {0xF7, 2, 10, 0xD0, 0x50, 0x7F, 0xE7, 0x00, 0xFF}},
      {"fill 80 90 0 0", {0xF8, 80, 90, 0, 0, 0xFF}},
      {"pen solid circle 2\nplot 80 80", {0xF9, 0x02, 0xFA, 80, 80, 0xFF}},
      {"pen splatter square 7\nplot 16 1 2 239 3 4", {0xF9, 0x37, 0xFA, 16, 1, 2, 239, 3, 4, 0xFF}},
      {"pen splatter circle 1\npen solid square 0\nplot 1 2", {0xF9, 0x21, 0xF9, 0x10, 0xFA, 1, 2, 0xFF}},
      {"bytes 0xF0 255 0 7\nvisual 1", {0xF0, 0xFF, 0, 7, 0xF0, 1, 0xFF}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bytes_of(picture_compile, "p.twp", c.text), c.bytes) << c.text;
  }
}

// The full error text is compared, so an extra message fails too. The last case has a bad word on
// each of two lines and expects both errors in order: one bad line must not end the compile.
TEST(PictureSource, ErrorsNameLineAndColumn) {
  // Columns count from 1, and a missing word is placed where it would start, after one space:
  // "visual" ends at column 6, so its colour is expected at 8. Horizontal steps stop at -6 because
  // -7 would pack to 0xF0 or above, among the opcodes; textures stop at 239 (0xEF) for the same
  // reason.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"\n  circle 3", "p:2:3: expected a picture opcode (visual, priority, xcorner, ycorner, line, relative, fill, "
                       "pen, plot, bytes), found \"circle\"\n"},
      {"visual 16", "p:1:8: expected a visual colour or off (0 to 15), found \"16\"\n"},
      {"visual", "p:1:8: expected a visual colour (0 to 15) or off\n"},
      {"priority 3 4", "p:1:12: unexpected \"4\"\n"},
      {"line 160 0", "p:1:6: expected x (0 to 159), found \"160\"\n"},
      {"line 0 168", "p:1:8: expected y (0 to 167), found \"168\"\n"},
      {"line 1 2 3", "p:1:12: expected points x y\n"},
      {"line", "p:1:6: expected points x y\n"},
      {"fill", "p:1:6: expected points x y\n"},
      {"xcorner 4", "p:1:11: expected x y, then x, y, x, ...\n"},
      {"relative 1 1 -7 0", "p:1:14: expected a horizontal step (-6 to 7), found \"-7\"\n"},
      {"relative 1 1 2 8", "p:1:16: expected a vertical step (-7 to 7), found \"8\"\n"},
      {"relative 1 1 2", "p:1:16: expected x y, then steps dx dy\n"},
      {"pen solid oval 2", "p:1:11: expected circle or square\n"},
      {"pen dotted circle 2", "p:1:5: expected solid or splatter\n"},
      {"pen solid circle 8", "p:1:18: expected a pen size (0 to 7), found \"8\"\n"},
      {"pen solid", "p:1:11: expected \"pen solid|splatter circle|square SIZE\"\n"},
      {"pen splatter circle 1\nplot 1 2", "p:2:10: expected texture x y (the pen splatters)\n"},
      {"pen splatter circle 1\nplot 240 1 2", "p:2:6: expected a splatter texture (0 to 239), found \"240\"\n"},
      {"bytes 256", "p:1:7: expected a byte (0 to 255), found \"256\"\n"},
      {"line a 2\nfill 1 x", "p:1:6: expected x (0 to 159), found \"a\"\np:2:8: expected y (0 to 167), found \"x\"\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(errors_of(picture_compile, "p", c.text), c.error) << c.text;
  }
}

}  // namespace
