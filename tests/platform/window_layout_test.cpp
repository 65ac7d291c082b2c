// The window's layout (scale, 4:3 rows) and the scaled copy of a rectangle.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/window_layout.h"

namespace {

// Each case gives the window options and the display size, then the scale and window size expected
// from them. The surface is 320 pixels wide and 200 rows high, or 240 with aspect, so a 1920x1080
// display takes scale 4 (1280x960), because scale 5 would need 1200 rows.
TEST(WindowLayout, ScaleAndSizeForEachDisplay) {
  struct Case {
    WindowOptions o;
    int display_w, display_h;
    int scale, width, height;
  };
  // The braces hold the asked scale (0 leaves the choice to the layout), then aspect, then
  // fullscreen. A given scale holds in a window even when the result is larger than the display,
  // but fullscreen ignores it.
  const Case cases[] = {
      {{0, true, false}, 1920, 1080, 4, 1280, 960},  // the largest that fits
      {{0, true, false}, 640, 480, 2, 640, 480},
      {{0, false, false}, 640, 480, 2, 640, 400},
      {{0, true, false}, 320, 200, 1, 320, 240},     // nothing fits: 1
      {{0, true, false}, 0, 0, 2, 640, 480},         // display not known: 2
      {{3, true, false}, 640, 480, 3, 960, 720},     // a given scale wins
      {{3, false, false}, 640, 480, 3, 960, 600},
      {{0, true, true}, 1024, 768, 3, 960, 720},   // fullscreen: the largest that fits
      {{5, false, true}, 640, 480, 2, 640, 400},    // the scale that fits, not the given
      {{0, true, true}, 2560, 1440, 6, 1920, 1440},
  };
  for (const Case& c : cases) {
    const WindowLayout l = window_layout(c.o, c.display_w, c.display_h);
    EXPECT_EQ(l.scale, c.scale) << c.display_w << "x" << c.display_h;
    EXPECT_EQ(l.width, c.width) << c.display_w << "x" << c.display_h;
    EXPECT_EQ(l.height, c.height) << c.display_w << "x" << c.display_h;
  }
}

// With aspect, every 5 rows become 6 at scale 1, by one pattern of whole rows.
TEST(WindowLayout, AspectRowsFollowOneFixedPattern) {
  // Tops are counted in window rows, so surface row 5 starting at 6 means that rows 0 to 4 fill
  // six window rows between them.
  EXPECT_EQ(image_row_top(5, 1, true), 6);
  for (int s = 1; s <= kScaleMax; ++s) {
    EXPECT_EQ(image_height(s, true), 240 * s);
    EXPECT_EQ(image_height(s, false), 200 * s);
    for (int y = 0; y < 200; ++y) {
      // A row's height is the distance to the top of the next one, so the rows meet without gaps.
      // The last pass asks for row 200, one past the surface.
      const int h = image_row_top(y + 1, s, true) - image_row_top(y, s, true);
      // The two bounds are 6/5 of the scale rounded down and up. Scale 3 gives 18 / 5 = 3 or 22 /
      // 5 = 4, while at scale 5 both are 6 and all rows are equally high.
      EXPECT_TRUE(h == s * 6 / 5 || h == (s * 6 + 4) / 5) << "scale " << s << " row " << y;
      EXPECT_EQ(h, image_row_top(y % 5 + 1, s, true) - image_row_top(y % 5, s, true));
    }
  }
}

// A surface whose rows are 330 words apart although only 320 are shown. A copy that took the width
// for the pitch would drift ten pixels further with each row and fail the comparison.
struct Image {
  std::vector<uint16_t> src = std::vector<uint16_t>(size_t(330) * 200);  // pitch 330
  Image() {
    // The multiplication spreads the index over the 16 bits kept: pixel 0 is 0, pixel 1 is 28403.
    // Horizontal neighbours always differ, so a copy shifted by one column shows up.
    for (size_t i = 0; i < src.size(); ++i) src[i] = uint16_t(i * 2654435761u >> 7);
  }
  uint16_t at(int x, int y) const { return src[size_t(y) * 330 + size_t(x)]; }
};

// Every window pixel shows the surface pixel it lies over.
TEST(WindowLayout, ScaledCopyIsExact) {
  const Image img;
  for (const WindowOptions o : {WindowOptions{3, true, false}, WindowOptions{2, false, true},
                                WindowOptions{1, true, false}}) {
    const WindowLayout l = window_layout(o, 1024, 768);
    // The fill value marks pixels the copy has not written, which the comparison below expects
    // outside the returned rectangle.
    std::vector<uint16_t> dst(size_t(l.width) * size_t(l.height), 0xBEEF);
    const PixelRect out = image_scale(img.src.data(), 330, dst.data(), l.width, l, {0, 0, 320, 200});
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 0);
    EXPECT_EQ(out.w, 320 * l.scale);
    EXPECT_EQ(out.h, image_height(l.scale, l.aspect));
    // Turns image_row_top round: for each window row, the surface row it shows. With aspect the
    // rows differ in height, so a plain division by the scale would not find it.
    std::vector<int> row_of(size_t(out.h));
    for (int y = 0; y < 200; ++y)
      for (int r = image_row_top(y, l.scale, l.aspect); r < image_row_top(y + 1, l.scale, l.aspect); ++r)
        row_of[size_t(r)] = y;
    // Mismatches are counted and checked once, so a broken copy gives one failure instead of one
    // for each pixel.
    size_t wrong = 0;
    for (int wy = 0; wy < l.height; ++wy)
      for (int wx = 0; wx < l.width; ++wx) {
        const bool inside = wx >= out.x && wx < out.x + out.w && wy >= out.y && wy < out.y + out.h;
        const uint16_t want = inside ? img.at((wx - out.x) / l.scale, row_of[size_t(wy - out.y)]) : 0xBEEF;
        wrong += dst[size_t(wy) * size_t(l.width) + size_t(wx)] != want;
      }
    EXPECT_EQ(wrong, 0u) << "scale " << l.scale << (l.aspect ? " aspect" : "");
  }
}

// RGB565 words widened to 8 bits a component, put where the display keeps each one.
TEST(WindowLayout, RgbWordsWidenToThe32BitDisplaysOrder) {
  struct Case {
    uint16_t word;
    Rgb32Format f;
    uint32_t pixel;
  };
  // The format holds the shifts of red, green and blue. Widening repeats a component's top bits
  // below it: 0xA534 has red 20, green 41 and blue 20, which become 0xA5, 0xA6 and 0xA5, and a
  // full 31 becomes 255.
  const Case cases[] = {
      {0x0000, {16, 8, 0}, 0x000000},   {0xFFFF, {16, 8, 0}, 0xFFFFFF},  // white stays white
      {0xF800, {16, 8, 0}, 0xFF0000},   {0x07E0, {16, 8, 0}, 0x00FF00},
      {0x001F, {16, 8, 0}, 0x0000FF},   {0xA534, {16, 8, 0}, 0xA5A6A5},  // light grey
      {0x0014, {16, 8, 0}, 0x0000A5},   {0x0014, {0, 8, 16}, 0xA50000},  // blue, other order
      {0x528A, {24, 16, 8}, 0x52515200},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rgb565_to_32(c.word, c.f), c.pixel) << std::hex << c.word;
}

// The 32-bit copy puts each pixel where the 16-bit one does, converted.
TEST(WindowLayout, ScaledCopyInto32BitPixelsMatchesThe16BitOne) {
  const Image img;
  const Rgb32Format f{16, 8, 0};
  for (const WindowOptions o : {WindowOptions{4, true, false}, WindowOptions{2, false, true}}) {
    const WindowLayout l = window_layout(o, 1024, 768);
    std::vector<uint16_t> narrow(size_t(l.width) * size_t(l.height), 0);
    std::vector<uint32_t> wide(narrow.size(), 0xDEADBEEF);
    // The second rectangle reaches past the right and bottom edges and is clipped to 20x10 surface
    // pixels. It goes over the first copy in the same buffers, so both widths must clip and place
    // it alike.
    for (const PixelRect r : {PixelRect{0, 0, 320, 200}, PixelRect{300, 190, 40, 40}}) {
      const PixelRect a = image_scale(img.src.data(), 330, narrow.data(), l.width, l, r);
      const PixelRect b = image_scale(img.src.data(), 330, wide.data(), l.width, l, r, f);
      EXPECT_EQ(std::vector<int>({a.x, a.y, a.w, a.h}), std::vector<int>({b.x, b.y, b.w, b.h}));
    }
    size_t wrong = 0;
    for (size_t i = 0; i < wide.size(); ++i) {
      // A pixel counts as soon as either buffer was changed there, so one written in only one of
      // them is compared too. Where a black source word leaves the narrow pixel 0, the changed
      // wide pixel still brings it in.
      const bool inside = narrow[i] != 0 || wide[i] != 0xDEADBEEF;
      if (inside) wrong += wide[i] != rgb565_to_32(narrow[i], f);
    }
    EXPECT_EQ(wrong, 0u) << "scale " << l.scale;
  }
}

// Only the changed rectangle is copied, clipped to the surface.
TEST(WindowLayout, OnlyTheRectangleIsCopiedClipped) {
  const Image img;
  const WindowLayout l = window_layout({2, true, false}, 0, 0);
  std::vector<uint16_t> dst(size_t(l.width) * size_t(l.height), 0);
  // Ten columns and five rows of this rectangle lie on the surface. At scale 2 they become 20
  // pixels from x 620, and 12 rows from 468 down to the bottom edge at 480.
  PixelRect out = image_scale(img.src.data(), 330, dst.data(), l.width, l, {310, 195, 50, 50});
  EXPECT_EQ(out.x, 620);
  EXPECT_EQ(out.y, image_row_top(195, 2, true));
  EXPECT_EQ(out.w, 20);
  EXPECT_EQ(out.h, 480 - out.y);
  size_t written = 0;
  for (uint16_t v : dst) written += v != 0;
  // An upper bound, not an equality: a source word of 0 leaves its pixel looking unwritten.
  EXPECT_LE(written, size_t(out.w) * size_t(out.h));
  EXPECT_GT(written, 0u);
  EXPECT_EQ(dst[size_t(479) * 640 + 639], img.at(319, 199));
  // One rectangle ends left of the surface and the other starts just below its last row, so
  // nothing remains of either after clipping.
  EXPECT_EQ(image_scale(img.src.data(), 330, dst.data(), l.width, l, {-20, 10, 10, 10}).w, 0);
  EXPECT_EQ(image_scale(img.src.data(), 330, dst.data(), l.width, l, {10, 200, 10, 10}).h, 0);
}

}  // namespace
