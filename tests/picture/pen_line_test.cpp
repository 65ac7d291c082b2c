// Tests of the pen's nibble arithmetic and of the exact pixels of the line primitives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <random>

#include "picture_test_util.h"

namespace {

struct PenCase {
  const char* name;
  std::function<void(PictureState&)> pen;
  uint8_t before, after;
};

TEST(Pen, NibbleArithmetic) {
  const PenCase cases[] = {
      {"visual only", [](PictureState& p) { pen_visual(p, 2); pen_priority_off(p); }, 0x4F, 0x42},
      {"priority only", [](PictureState& p) { pen_priority(p, 7); pen_visual_off(p); }, 0x4F, 0x7F},
      {"both planes", [](PictureState& p) { pen_visual(p, 2); pen_priority(p, 7); }, 0x4F, 0x72},
      {"visual set then off", [](PictureState& p) { pen_visual(p, 2); pen_visual_off(p); }, 0x35, 0x35},
      {"priority set then off", [](PictureState& p) { pen_priority(p, 9); pen_priority_off(p); }, 0x35, 0x35},
      {"visual off keeps priority pen",
       [](PictureState& p) { pen_priority(p, 9); pen_visual(p, 3); pen_visual_off(p); }, 0x35, 0x95},
      {"priority above 15 keeps its low nibble", [](PictureState& p) { pen_priority(p, 0x1A); }, 0x4F, 0xAF},
      // A colour byte above 15 also sets bits of the priority half of the mask.
      {"colour byte above 15",
       [](PictureState& p) { pen_priority(p, 0); pen_visual(p, 0x31); }, 0x4F, 0x31},
      {"no plane drawn", [](PictureState&) {}, 0x5C, 0x5C},
  };
  for (const PenCase& c : cases) {
    auto p = fresh_picture();
    p->pen_or = 0;
    p->pen_and = 0xFF;
    c.pen(*p);
    at(*p, 3, 4) = c.before;
    pixel_plot(*p, 3, 4);
    EXPECT_EQ(at(*p, 3, 4), c.after) << c.name;
    pixel_plot(*p, 3, 4);
    EXPECT_EQ(at(*p, 3, 4), c.after) << c.name << " (written twice)";
    at(*p, 3, 4) = 0x4F;
    EXPECT_TRUE(changed(*p).empty()) << c.name << " (wrote other pixels)";
  }
}

TEST(Pen, ColourFieldsKeepTheBytesGiven) {
  auto p = fresh_picture();
  pen_visual(*p, 0x1C);
  pen_priority(*p, 0x13);
  EXPECT_EQ(p->vis_colour, 0x1C);
  EXPECT_EQ(p->pri_colour, 0x30);
}

TEST(Pen, ClearSetsEveryByte) {
  auto p = fresh_picture(0x00);
  pic_clear(*p, 0x4F);
  for (uint8_t b : p->buf) ASSERT_EQ(b, 0x4F);
}

struct LineCase {
  int x1, y1, x2, y2;
  PixelSet expected;
};

// Pixels written by a line, seen through a pen that turns them black.
PixelSet line_pixels(int x1, int y1, int x2, int y2) {
  auto p = fresh_picture();
  pen_visual(*p, 0);
  line_draw(*p, uint8_t(x1), uint8_t(y1), uint8_t(x2), uint8_t(y2));
  return changed(*p);
}

TEST(Line, ExactPixels) {
  const LineCase cases[] = {
      {0, 0, 4, 2, {{1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {0, 0, 2, 4, {{1, 1}, {1, 2}, {2, 3}, {2, 4}}},
      {4, 2, 0, 0, {{3, 1}, {2, 1}, {1, 0}, {0, 0}}},  // backwards: not the mirror image
      {0, 4, 2, 0, {{1, 3}, {1, 2}, {2, 1}, {2, 0}}},
      {3, 3, 0, 0, {{2, 2}, {1, 1}, {0, 0}}},          // exact diagonal
      {10, 20, 13, 21, {{11, 20}, {12, 21}, {13, 21}}},
      {5, 9, 5, 3, column_span(5, 3, 9)},  // straight lines include the start point
      {9, 3, 2, 3, row_span(3, 2, 9)},
      {7, 7, 7, 7, {{7, 7}}},
      {0, 167, 159, 167, row_span(167, 0, 159)},
      {159, 0, 159, 167, column_span(159, 0, 167)},
  };
  for (const LineCase& c : cases)
    EXPECT_EQ(line_pixels(c.x1, c.y1, c.x2, c.y2), c.expected)
        << "line (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
}

// Any sloped line: max(dx, dy) pixels, each a king's move from the one before, ending
// on the end point and never on the start point.
TEST(Line, RandomSlopedLinesAreConnectedAndEndOnTheEndPoint) {
  std::mt19937 rng(7);
  for (int i = 0; i < 2000; ++i) {
    const int x1 = int(rng() % kPicWidth), y1 = int(rng() % kPicHeight),
              x2 = int(rng() % kPicWidth), y2 = int(rng() % kPicHeight);
    if (x1 == x2 || y1 == y2) continue;
    const PixelSet s = line_pixels(x1, y1, x2, y2);
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    ASSERT_EQ(int(s.size()), steps);
    ASSERT_TRUE(s.count({x2, y2}));
    ASSERT_FALSE(s.count({x1, y1}));
    for (const Pixel& px : s) {  // every pixel lies in the line's bounding box
      ASSERT_GE(px.first, std::min(x1, x2));
      ASSERT_LE(px.first, std::max(x1, x2));
      ASSERT_GE(px.second, std::min(y1, y2));
      ASSERT_LE(px.second, std::max(y1, y2));
    }
    // Walking the major axis, each pixel is one step from the previous one.
    const bool by_x = std::abs(x2 - x1) >= std::abs(y2 - y1);
    std::map<int, int> along;
    for (const Pixel& px : s) along[by_x ? px.first : px.second] = by_x ? px.second : px.first;
    ASSERT_EQ(int(along.size()), steps);
    int prev = -1000;
    for (const auto& [major, minor] : along) {
      if (prev != -1000) {
        ASSERT_LE(std::abs(minor - prev), 1);
      }
      prev = minor;
    }
  }
}

// The decoder never passes such coordinates; the primitives still keep to the buffer.
TEST(Line, OutOfRangeCoordinatesNeverLeaveTheBuffer) {
  auto p = fresh_picture();
  pen_visual(*p, 1);
  const uint8_t vis = p->vis_colour, pri = p->pri_colour, por = p->pen_or, pand = p->pen_and;
  hline_draw(*p, 150, 255, 167);
  vline_draw(*p, 159, 160, 255);
  pixel_plot(*p, 200, 10);
  hline_draw(*p, 0, 10, 200);
  vline_draw(*p, 170, 0, 10);
  EXPECT_EQ(changed(*p), joined({row_span(167, 150, 159), column_span(159, 160, 167)}));

  auto q = fresh_picture();
  pen_visual(*q, 1);
  line_draw(*q, 150, 160, 255, 255);  // leaves the picture at its bottom-right corner
  for (const Pixel& px : changed(*q)) {
    EXPECT_GE(px.first, 150);
    EXPECT_GE(px.second, 160);
  }
  EXPECT_FALSE(changed(*q).empty());
  // A write past the end of the buffer would land in the fields that follow it.
  for (const PictureState* s : {p.get(), q.get()}) {
    EXPECT_EQ(s->vis_colour, vis);
    EXPECT_EQ(s->pri_colour, pri);
    EXPECT_EQ(s->pen_or, por);
    EXPECT_EQ(s->pen_and, pand);
  }
}

}  // namespace
