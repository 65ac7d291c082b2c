// The inspector's sheet of a view: layout, transparent colour, mirrored loops.
#include "platform/png_writer.h"
#include "screen/screen.h"
#include "view/view_sheet.h"
#include "view_fixture.h"

namespace {
std::vector<uint8_t> rgb_of(uint8_t colour) {
  uint8_t r, g, b;
  rgb565_expand(palette[colour], r, g, b);
  return {r, g, b};
}

std::vector<uint8_t> at(const ViewSheet& s, int x, int y) {
  const uint8_t* p = &s.rgb[size_t((y * s.width + x) * 3)];
  return {p[0], p[1], p[2]};
}

const std::vector<uint8_t> kTransparent(kSheetTransparent, kSheetTransparent + 3);

TEST(ViewSheet, LoopsAreRowsAndMirroredCelsFaceTheirLoop) {
  // Loop 0: a 4 x 2 mirrored cel (recorded for loop 0) and a 3 x 3 cel; loop 1: the
  // mirrored cel again.
  CelSpec shared{4, 2, 0x80, {{0x11, 0x23}, {0x02, 0x32}}};
  CelSpec plain = solid_cel(3, 3, 5, 0);
  ViewSheet s;
  ASSERT_TRUE(view_sheet(view_resource({shared, plain}, {{0, 1}, {0}}), s));
  EXPECT_EQ(s.width, 2 + 4 + 2 + 3 + 2);
  EXPECT_EQ(s.height, 2 + 3 + 2 + 2 + 2);
  const int row0 = 2, row1 = 2 + 3 + 2;
  // Loop 0 as stored: colour 1 then 2 2 2; second row transparent, transparent, 3, 3.
  EXPECT_EQ(at(s, 2, row0), rgb_of(1));
  EXPECT_EQ(at(s, 5, row0), rgb_of(2));
  EXPECT_EQ(at(s, 2, row0 + 1), kTransparent);
  EXPECT_EQ(at(s, 4, row0 + 1), rgb_of(3));
  EXPECT_EQ(at(s, 8, row0 + 2), rgb_of(5));
  EXPECT_EQ(at(s, 0, 0), std::vector<uint8_t>(kSheetGap, kSheetGap + 3));
  // Loop 1 shows it flipped.
  EXPECT_EQ(at(s, 2, row1), rgb_of(2));
  EXPECT_EQ(at(s, 5, row1), rgb_of(1));
  EXPECT_EQ(at(s, 2, row1 + 1), rgb_of(3));
  EXPECT_EQ(at(s, 5, row1 + 1), kTransparent);
  for (int c = 0; c < 16; ++c) EXPECT_NE(rgb_of(uint8_t(c)), kTransparent);
}

TEST(ViewSheet, DamagedViewsAreReadWithinTheirBytes) {
  ViewSheet s;
  EXPECT_TRUE(view_sheet({}, s));
  EXPECT_TRUE(view_sheet({0, 0, 9, 0, 0, 0xFF}, s));  // nine loops, tables past the end
  // 255 loops of 255 cels of 255 x 255, all one cel: far too large to show.
  std::vector<uint8_t> huge = {0, 0, 255, 0, 0};
  for (int i = 0; i < 255; ++i) huge.insert(huge.end(), {uint8_t(5 + 510), uint8_t((5 + 510) >> 8)});
  huge.push_back(255);
  for (int j = 0; j < 255; ++j) huge.insert(huge.end(), {uint8_t(2 * 255 + 1), 0x00});
  huge.insert(huge.end(), {255, 255, 0, 0x0F, 0});
  EXPECT_FALSE(view_sheet(huge, s));
}
}  // namespace
