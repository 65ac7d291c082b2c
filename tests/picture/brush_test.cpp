// Tests of the brush stamps: shapes of every size and kind, splatter, edge placement.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "picture_test_util.h"

namespace {

PixelSet stamp(uint8_t pattern, uint8_t x, uint8_t y, uint8_t texture = 0) {
  auto p = fresh_picture();
  pen_visual(*p, 2);
  p->pattern_code = pattern;
  p->brush_texture = texture;
  brush_plot(*p, x, y);
  return changed(*p);
}

TEST(Brush, ShapesOfEverySizeAndKind) {
  for (int s = 0; s < 8; ++s) {
    // At (80, 80) the left column is (160 - s) / 2 and the top row 80 - s.
    const int left = (160 - s) / 2, top = 80 - s;
    EXPECT_EQ(stamp(uint8_t(s), 80, 80), shape_at(kCircles[size_t(s)], left, top))
        << "circle " << s;
    EXPECT_EQ(stamp(uint8_t(0x10 | s), 80, 80), shape_at(square(s), left, top))
        << "square " << s;
  }
}

TEST(Brush, SizeTwoCircleExample) {
  EXPECT_EQ(stamp(0x02, 80, 80), joined({{{80, 78}}, row_span(79, 79, 81), row_span(80, 79, 81),
                                         row_span(81, 79, 81), {{80, 82}}}));
}

TEST(Brush, SplatterExample) {
  EXPECT_EQ(stamp(0x22, 80, 80, 0x10), (PixelSet{{81, 79}, {81, 80}}));
}

TEST(Brush, SplatterPaintsPartOfTheBrushAndRestartsEveryStamp) {
  for (uint8_t kind : {0x20, 0x30})
    for (int s = 0; s < 8; ++s)
      for (int texture = 0; texture < 256; texture += 37) {
        const uint8_t pattern = uint8_t(kind | s);
        const PixelSet solid = stamp(uint8_t(pattern & ~0x20), 80, 80);
        const PixelSet here = stamp(pattern, 80, 80, uint8_t(texture));
        const PixelSet there = stamp(pattern, 40, 30, uint8_t(texture));
        for (const Pixel& px : here) EXPECT_TRUE(solid.count(px)) << int(pattern);
        if (s > 0) {
          EXPECT_LT(here.size(), solid.size()) << int(pattern);
        }
        // The same texture gives the same pattern wherever it is stamped.
        PixelSet moved;
        for (const Pixel& px : there) moved.insert({px.first + 40, px.second + 50});
        EXPECT_EQ(here, moved) << int(pattern) << " texture " << texture;
      }
}

struct EdgeCase {
  uint8_t pattern, x, y;
  int left, top;  // where the brush's block starts
};

TEST(Brush, PlacementAtTheEdges) {
  const EdgeCase cases[] = {
      {0x17, 0, 0, 0, 0},         {0x12, 159, 167, 158, 163}, {0x13, 0, 167, 0, 161},
      {0x11, 159, 0, 158, 0},     {0x10, 159, 167, 159, 167}, {0x14, 3, 2, 1, 0},
      {0x15, 100, 165, 97, 157},  {0x16, 10, 6, 7, 0},
  };
  for (const EdgeCase& c : cases) {
    const int s = c.pattern & 7;
    PixelSet expected;
    for (const Pixel& px : shape_at(square(s), c.left, c.top))
      if (px.first < kPicWidth) expected.insert(px);
    EXPECT_EQ(stamp(c.pattern, c.x, c.y), expected)
        << "pattern " << int(c.pattern) << " at " << int(c.x) << "," << int(c.y);
  }
}

// The left-column rule lets brushes of size 2 and more reach column 160 at the right
// edge; those pixels are dropped, not written on column 0 of the next row.
TEST(Brush, ColumnPastTheRightEdgeIsDropped) {
  for (int s = 2; s < 8; ++s) {
    for (uint8_t kind : {0x00, 0x10}) {
      for (uint8_t y : {uint8_t(100), uint8_t(167)}) {
        const PixelSet px = stamp(uint8_t(kind | s), 159, y);
        for (const Pixel& p : px) EXPECT_GE(p.first, 160 - s - 1) << "size " << s;
        EXPECT_FALSE(px.empty());
      }
    }
    auto p = fresh_picture();
    pen_visual(*p, 2);
    p->pattern_code = uint8_t(0x10 | s);
    const uint8_t vis = p->vis_colour, pri = p->pri_colour, por = p->pen_or, pand = p->pen_and;
    brush_plot(*p, 159, 167);
    // Past the last byte of the buffer lie the pen fields: untouched.
    EXPECT_EQ(p->vis_colour, vis);
    EXPECT_EQ(p->pri_colour, pri);
    EXPECT_EQ(p->pen_or, por);
    EXPECT_EQ(p->pen_and, pand);
    EXPECT_EQ(p->pattern_code, 0x10 | s);
  }
}

TEST(Brush, RandomStampsStayInsideTheBuffer) {
  std::mt19937 rng(11);
  auto p = fresh_picture();
  for (int i = 0; i < 5000; ++i) {
    const uint8_t colour = uint8_t(rng() % 15);
    pen_visual(*p, colour);
    p->pattern_code = uint8_t(rng());
    p->brush_texture = uint8_t(rng());
    const uint8_t x = uint8_t(rng()), y = uint8_t(rng());  // even past the picture
    brush_plot(*p, x, y);
    // A write past the end of the buffer would land in the pen fields that follow it.
    ASSERT_EQ(p->vis_colour, colour);
    ASSERT_EQ(p->pri_colour, 0);
    ASSERT_EQ(p->pen_or, 0x0F);
    ASSERT_EQ(p->pen_and, 0xF0 | colour);
  }
}

}  // namespace
