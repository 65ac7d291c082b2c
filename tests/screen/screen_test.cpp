// Tests of the screen: start-up, palette, region copies and fills, boxes, the lock rule,
// the updated rectangles and clipping at the surface's edges.
#include <gtest/gtest.h>

#include <random>

#include "core/errors.h"
#include "core/game.h"
#include "screen/probe_platform.h"
#include "screen/screen.h"

namespace {

// Matches the word ProbePlatform's constructor fills with, and equals no palette entry and not the
// black of a clear. Any pixel that gets drawn therefore counts as written, whatever its colour.
constexpr uint16_t kUntouched = 0x1234;

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_init(g);
    // Opening the surface reports a 320 x 200 update, which would otherwise come first in each
    // test's expected list.
    pf.updates.clear();
    paint_untouched();
  }
  // Paints the surface behind the screen's back, so what region_blit knew it showed goes.
  void paint_untouched() {
    pf.fill(kUntouched);
    // The buffer is one uniform colour after screen_init. If the old record stayed, region_blit
    // would take these pixels as already correct and leave them at kUntouched.
    g.screen.shown = ScreenState::unknown_colours();
  }
  // Screen pixels that differ from kUntouched, as a count per row range check.
  int written_in(int x0, int y0, int x1, int y1) {  // half-open rectangle
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += pf.px(x, y) != kUntouched;
    return n;
  }
  int written_total() { return written_in(0, 0, kScreenWidth, kScreenHeight); }
  // One byte per picture pixel, row by row: the high nibble is the priority, the low nibble the
  // colour.
  uint8_t& pic(int x, int y) { return g.pic.buf[size_t(y * kPicWidth + x)]; }

  // Must stay declared before g: members are built in declaration order, and g is constructed from
  // pf.
  ProbePlatform pf;
  Game g{pf};
};

TEST(Palette, ColoursAsRgb565) {
  // The channels of the 16 colours: red and blue of 31, green of 63.
  const int channels[16][3] = {{0, 0, 0},    {0, 0, 20},   {0, 41, 0},   {0, 41, 20},
                               {20, 0, 0},   {20, 0, 20},  {20, 20, 0},  {20, 41, 20},
                               {10, 20, 10}, {10, 20, 31}, {10, 62, 10}, {10, 62, 31},
                               {31, 20, 10}, {31, 20, 31}, {31, 62, 10}, {31, 62, 31}};
  const uint16_t words[16] = {0x0000, 0x0014, 0x0520, 0x0534, 0xA000, 0xA014, 0xA280, 0xA534,
                              0x528A, 0x529F, 0x57CA, 0x57DF, 0xFA8A, 0xFA9F, 0xFFCA, 0xFFDF};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(palette[i], words[i]) << "colour " << i;
    // Packs the channels independently of the word table. Colour 6 is {20, 20, 0}: 0xA000 | 0x0280
    // | 0 = 0xA280.
    EXPECT_EQ(palette[i], (channels[i][0] << 11) | (channels[i][1] << 5) | channels[i][2]) << i;
  }
}

TEST(ScreenInit, BufferRowPrioritiesAndClearedSurface) {
  ProbePlatform pf;
  Game g(pf);
  // A value other than 0x40, so the loop below proves that screen_init itself fills the buffer
  // with priority 4, colour 0.
  g.pic.buf.fill(0x99);
  screen_init(g);
  for (uint8_t b : g.pic.buf) ASSERT_EQ(b, 0x40);
  // Pairs sit on both sides of the band edges. They fit row / 12 + 1 with a floor of 4: row 59
  // gives 4 + 1 = 5, row 60 gives 5 + 1 = 6.
  const std::pair<int, int> rows[] = {{0, 4},   {47, 4},  {48, 5},   {59, 5},   {60, 6},
                                      {107, 9}, {108, 10}, {155, 13}, {156, 14}, {167, 14}};
  for (auto [row, priority] : rows) EXPECT_EQ(g.screen.row_priority[size_t(row)], priority) << row;
  // Covers the rows not sampled above: the priority may never drop on the way down.
  for (int row = 1; row < kPicHeight; ++row)
    EXPECT_GE(g.screen.row_priority[size_t(row)], g.screen.row_priority[size_t(row - 1)]);
  EXPECT_EQ(pf.visible(), std::vector<uint16_t>(size_t(kScreenWidth * kScreenHeight), 0));
  EXPECT_EQ(pf.updates, (std::vector<UpdateRect>{{0, 0, 320, 200}}));
  EXPECT_EQ(pf.opens, 1);

  surface_open(g);  // again: clears and refreshes, opens nothing
  EXPECT_EQ(pf.opens, 1);
  EXPECT_EQ(pf.updates.size(), 2u);
}

TEST(ScreenInit, NoSurfaceIsFatal) {
  ProbePlatform pf;
  pf.video_error = "no display";
  Game g(pf);
  testing::internal::CaptureStderr();
  try {
    screen_init(g);
    ADD_FAILURE() << "screen_init returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unable to create video surface: no display\n");
  EXPECT_TRUE(pf.updates.empty());
}

TEST_F(ScreenTest, PictureShowDoublesPixelsBelowPictureTop) {
  g.screen.picture_top = 8;
  // Colours step by 7 along a row and by 1 down a column, so a shifted or swapped coordinate
  // shows. Pixel (3, 2) holds 0x57: colour 23 % 16 = 7, expected at screen x 6 and 7, y 10.
  for (int y = 0; y < kPicHeight; ++y)
    for (int x = 0; x < kPicWidth; ++x) pic(x, y) = uint8_t(((x + y) % 16) << 4 | (x * 7 + y) % 16);
  picture_show(g);
  EXPECT_EQ(pf.updates, (std::vector<UpdateRect>{{0, 8, 320, 168}}));
  for (int y = 0; y < kPicHeight; ++y)
    for (int x = 0; x < kPicWidth; ++x) {
      const uint16_t want = palette[(x * 7 + y) % 16];  // the priority nibble is never shown
      ASSERT_EQ(pf.px(2 * x, 8 + y), want) << x << "," << y;
      ASSERT_EQ(pf.px(2 * x + 1, 8 + y), want) << x << "," << y;
    }
  EXPECT_EQ(written_in(0, 0, 320, 8), 0);
  EXPECT_EQ(written_in(0, 176, 320, 200), 0);
  EXPECT_TRUE(pf.guards_intact());
}

TEST_F(ScreenTest, WhitePixelWithPriorityFourShowsWhite) {
  pic(0, 167) = 0x4F;
  region_blit(g, 0, 167, 1, 1);
  EXPECT_EQ(pf.px(0, 167), 0xFFDF);
  EXPECT_EQ(pf.px(1, 167), 0xFFDF);
  EXPECT_EQ(written_total(), 2);
}

TEST_F(ScreenTest, RegionBlitCoversItsRectangleOnly) {
  g.screen.picture_top = 8;
  for (uint8_t& b : g.pic.buf) b = 0x42;
  region_blit(g, 10, 50, 6, 8);  // columns 10-15, rows 43-50
  // The y argument names the bottom row, so the top one is 50 - 8 + 1 = 43, and picture_top moves
  // it to 51. Column 10 and width 6 double to 20 and 12.
  EXPECT_EQ(pf.updates, (std::vector<UpdateRect>{{20, 51, 12, 8}}));
  EXPECT_EQ(written_in(20, 51, 32, 59), 12 * 8);
  EXPECT_EQ(written_total(), 12 * 8);
  EXPECT_EQ(pf.px(20, 51), palette[2]);
}

TEST_F(ScreenTest, RegionFillTakesTheLowNibble) {
  g.screen.picture_top = 8;
  region_fill(g, 100, 20, 3, 2, 0x1F);
  EXPECT_EQ(pf.updates, (std::vector<UpdateRect>{{200, 27, 6, 2}}));
  EXPECT_EQ(written_total(), 12);
  // The last pixel of the fill: columns 100-102 end at x 205, and rows 19-20 end at y 28 once
  // picture_top is added.
  EXPECT_EQ(pf.px(205, 28), palette[15]);
  for (uint8_t b : g.pic.buf) ASSERT_EQ(b, 0x40);  // the picture buffer is not touched
}

TEST_F(ScreenTest, BoxDrawGeometry) {
  box_draw(g, 10, 100, 40, 20, 15, 4);
  // The order counts, because the vectors are compared element by element. The frame lies one row
  // and one column (two screen pixels) inside the box; its corners belong to the top and bottom
  // edges, so the side edges span only rows 83-98.
  const std::vector<UpdateRect> want = {{20, 81, 80, 20},  // the whole box
                                        {22, 99, 76, 1},   // bottom edge
                                        {96, 83, 2, 16},   // right edge
                                        {22, 82, 76, 1},   // top edge
                                        {22, 83, 2, 16}};  // left edge
  EXPECT_EQ(pf.updates, want);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const int col = x / 2;
      const bool in_box = col >= 10 && col <= 49 && y >= 81 && y <= 100;
      const bool frame = ((y == 82 || y == 99) && col >= 11 && col <= 48) ||
                         ((col == 11 || col == 48) && y >= 83 && y <= 98);
      const uint16_t expected = frame ? palette[4] : in_box ? palette[15] : kUntouched;
      ASSERT_EQ(pf.px(x, y), expected) << x << "," << y;
    }
}

TEST_F(ScreenTest, TinyBoxesStayInsideTheirRectangle) {
  // Sizes at which the inset frame has little or no room: at w = 1 its width would be 1 - 2 = -1,
  // which must not turn into a huge unsigned count.
  for (int w = 0; w <= 4; ++w)
    for (int h = 0; h <= 5; ++h) {
      paint_untouched();
      box_draw(g, 50, 60, uint8_t(w), uint8_t(h), 1, 2);
      // The first check says nothing lies outside the box, the second that the box is completely
      // covered. For 2 x 3 that is x 100-103, y 58-60, 12 pixels.
      EXPECT_EQ(written_total(), written_in(100, 61 - h, 100 + 2 * w, 61)) << w << "x" << h;
      EXPECT_EQ(written_total(), 2 * w * h) << w << "x" << h;
    }
  EXPECT_TRUE(pf.guards_intact());
}

TEST_F(ScreenTest, LockRule) {
  pf.must_lock = true;
  pf.lock_fails = true;
  // With the lock refused, each drawing call must give up without writing pixels or reporting an
  // update.
  picture_show(g);
  region_fill(g, 0, 10, 5, 5, 3);
  box_draw(g, 10, 100, 40, 20, 15, 4);
  screen_redraw(g);
  EXPECT_EQ(written_total(), 0);
  EXPECT_TRUE(pf.updates.empty());

  pf.lock_fails = false;
  // The same picture was refused above. Had that attempt recorded its colours as shown, this call
  // would find nothing to send and the counts below would be short.
  picture_show(g);
  region_fill(g, 0, 10, 5, 5, 3);
  // One lock for each of the two calls; ProbePlatform does not count refused ones.
  EXPECT_EQ(pf.locks, 2);
  EXPECT_EQ(pf.unlocks, 2);
  EXPECT_FALSE(pf.updated_while_locked);  // unlocked first, then updated
  EXPECT_EQ(pf.updates.size(), 2u);

  pf.must_lock = false;
  // The fill left colour 3 over part of the picture, so there are pixels to draw here, and the
  // unchanged lock count shows that drawing went ahead without locking.
  picture_show(g);
  EXPECT_EQ(pf.locks, 2);
}

TEST_F(ScreenTest, ScreenRedrawClearsThenShowsThePicture) {
  g.screen.picture_top = 8;
  for (uint8_t& b : g.pic.buf) b = 0x4E;
  screen_redraw(g);
  // The clear has to come first, or it would wipe the picture. Rows 0-7 and 176-199 lie outside
  // the picture and stay black.
  EXPECT_EQ(pf.updates, (std::vector<UpdateRect>{{0, 0, 320, 200}, {0, 8, 320, 168}}));
  EXPECT_EQ(pf.px(5, 3), 0);
  EXPECT_EQ(pf.px(5, 190), 0);
  EXPECT_EQ(pf.px(5, 100), palette[14]);
}

// The inputs are in picture columns and rows with y as the bottom row, while the expected
// rectangle is in surface pixels.
struct ClipCase {
  const char* name;
  uint16_t top, x, y, w, h;
  UpdateRect written;  // w == 0: nothing written, no update
};

TEST_F(ScreenTest, RegionsLeavingTheSurfaceAreClipped) {
  // Clipping happens against the picture and then the surface. Columns 150-199 keep 150-159,
  // giving x 300, width 20; y 5 with height 20 keeps rows 0-5; top 40 leaves 200 - 40 = 160 rows.
  // The 0xFFFF cases would wrap round if the sums were kept in 16 bits.
  const ClipCase blits[] = {
      {"past the right edge", 0, 150, 10, 50, 5, {300, 6, 20, 5}},
      {"above row 0", 0, 0, 5, 10, 20, {0, 0, 20, 6}},
      {"below row 167", 0, 0, 180, 4, 20, {0, 161, 8, 7}},
      {"picture top 32", 32, 0, 167, 160, 168, {0, 32, 320, 168}},
      {"picture top 40 reaches past the surface", 40, 0, 167, 160, 168, {0, 40, 320, 160}},
      {"starts past the right edge", 0, 200, 10, 5, 5, {0, 0, 0, 0}},
      {"empty", 0, 10, 10, 0, 5, {0, 0, 0, 0}},
      {"huge", 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, {0, 0, 0, 0}},
      {"huge width and height", 0, 3, 9, 0xFFFF, 0xFFFF, {6, 0, 314, 10}},
      {"huge top", 0xFFFF, 0, 167, 160, 168, {0, 0, 0, 0}},
  };
  for (const ClipCase& c : blits) {
    paint_untouched();
    pf.updates.clear();
    g.screen.picture_top = c.top;
    region_blit(g, c.x, c.y, c.w, c.h);
    const UpdateRect& r = c.written;
    if (r.w == 0) {
      EXPECT_TRUE(pf.updates.empty()) << c.name;
    } else {
      EXPECT_EQ(pf.updates, (std::vector<UpdateRect>{r})) << c.name;
    }
    EXPECT_EQ(written_total(), r.w * r.h) << c.name;
    // Together with the total above, this means every pixel of the rectangle was written and none
    // outside it.
    EXPECT_EQ(written_in(r.x, r.y, r.x + r.w, r.y + r.h), r.w * r.h) << c.name;
    EXPECT_TRUE(pf.guards_intact()) << c.name;
  }
}

TEST_F(ScreenTest, RandomRegionsWriteOnlyWhatTheyUpdate) {
  // A fixed seed repeats the same sequence on each run, so the index printed on failure identifies
  // the case.
  std::mt19937 rng(5);
  for (int i = 0; i < 3000; ++i) {
    paint_untouched();
    pf.updates.clear();
    g.screen.picture_top = uint16_t(rng() % 3 ? rng() % 64 : rng());
    // Three draws in four stay below 400, near the edges where clipping matters; the rest span the
    // full 16 bits.
    auto any = [&] { return uint16_t(rng() % 4 ? rng() % 400 : rng()); };
    const uint16_t x = any(), y = any(), w = any(), h = any();
    switch (rng() % 3) {
      case 0: region_blit(g, x, y, w, h); break;
      case 1: region_fill(g, x, y, w, h, uint8_t(rng())); break;
      // The casts keep the low byte only, so boxes see coordinates and sizes of 0-255.
      default: box_draw(g, uint8_t(x), uint8_t(y), uint8_t(w), uint8_t(h), 1, 2);
    }
    ASSERT_TRUE(pf.guards_intact()) << i;
    std::vector<char> updated(size_t(kScreenWidth * kScreenHeight), 0);
    for (const UpdateRect& r : pf.updates) {
      ASSERT_GE(r.x, 0);
      ASSERT_GE(r.y, 0);
      // A region clipped to nothing must report no update at all, not an empty one.
      ASSERT_GT(r.w, 0);
      ASSERT_GT(r.h, 0);
      ASSERT_LE(r.x + r.w, kScreenWidth);
      ASSERT_LE(r.y + r.h, kScreenHeight);
      // Relies on the bounds asserted above: ASSERT leaves the test on failure, so the index
      // cannot run past the map or spill into the next row.
      for (int yy = r.y; yy < r.y + r.h; ++yy)
        for (int xx = r.x; xx < r.x + r.w; ++xx) updated[size_t(yy * kScreenWidth + xx)] = 1;
    }
    // Every written pixel lies in an updated rectangle.
    for (int yy = 0; yy < kScreenHeight; ++yy)
      for (int xx = 0; xx < kScreenWidth; ++xx)
        if (pf.px(xx, yy) != kUntouched) {
          ASSERT_TRUE(updated[size_t(yy * kScreenWidth + xx)]) << i;
        }
  }
}

TEST(ScreenBeforeSurface, DrawingWithoutASurfaceDoesNothing) {
  ProbePlatform pf;
  // No screen_init here, so the surface is never opened, and pixel (0, 0) keeps the word from
  // ProbePlatform's constructor.
  Game g(pf);
  picture_show(g);
  region_fill(g, 0, 10, 5, 5, 3);
  EXPECT_TRUE(pf.updates.empty());
  EXPECT_EQ(pf.px(0, 0), 0x1234);
}

}  // namespace
