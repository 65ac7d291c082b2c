// Pixels that already show what pic_buf holds are not sent to the screen again: the same
// screen either way, checked on one region and over a whole game run frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/game.h"
#include "fixture/fixture_game.h"
#include "platform/headless/headless_platform.h"
#include "run/run.h"
#include "screen/probe_platform.h"
#include "screen/screen.h"
#include "screen/surface_access.h"
#include "support/test_game.h"

namespace {

TEST(UnchangedRegions, OnlyTheChangedRectangleIsUpdated) {
  for (bool skip : {true, false}) {
    ProbePlatform pf;
    Game g{pf};
    screen_init(g);
    g.screen.skip_unchanged = skip;
    for (int i = 0; i < 30 * kPicWidth; ++i) g.pic.buf[size_t(i)] = uint8_t(0x40 | (i % 16));
    region_blit(g, 10, 20, 30, 15);
    const std::vector<uint16_t> first = pf.visible();
    pf.updates.clear();
    region_blit(g, 10, 20, 30, 15);  // nothing changed
    EXPECT_EQ(pf.updates.empty(), skip);
    g.pic.buf[size_t(12 * kPicWidth + 15)] = 0x41;  // two pixels on two rows change
    g.pic.buf[size_t(18 * kPicWidth + 22)] = 0x4F;
    g.pic.buf[size_t(19 * kPicWidth + 23)] = 0x97;  // priority differs, colour the same
    pf.updates.clear();
    region_blit(g, 10, 20, 30, 15);
    const UpdateRect changed{30, 12, 16, 7}, whole{20, 6, 60, 15};
    EXPECT_EQ(pf.updates, std::vector<UpdateRect>{skip ? changed : whole}) << skip;
    EXPECT_EQ(pf.px(30, 12), palette[1]);
    EXPECT_EQ(pf.px(45, 18), palette[15]);
    EXPECT_EQ(pf.px(40, 12), first[size_t(12 * kSurfaceWidth + 40)]) << "untouched";
  }
}

// What other writers draw between two copies of a region is copied over again where it
// hides the buffer, and left alone where it happens to show the same colours.
TEST(UnchangedRegions, WhatOtherWritersDrewIsSeen) {
  struct Case {
    const char* what;
    void (*draw)(Game&);
    UpdateRect expected;  // what the second copy of the region updates
  };
  const Case cases[] = {
      {"a box over part of it", [](Game& g) { region_fill(g, 12, 15, 4, 3, 14); },
       {24, 13, 8, 3}},
      {"a box of the colour the buffer shows", [](Game& g) { region_fill(g, 12, 15, 4, 3, 9); },
       {0, 0, 0, 0}},
      {"the whole screen cleared", [](Game& g) { surface_clear(g); }, {20, 6, 60, 15}},
      {"the picture moved down a row",
       [](Game& g) { g.screen.picture_top = uint16_t(g.screen.picture_top + 1); },
       {20, 7, 60, 15}},
  };
  for (const Case& c : cases) {
    ProbePlatform pf;
    Game g{pf};
    screen_init(g);
    g.pic.buf.fill(0x49);
    for (int r = 6; r <= 20; r += 2) g.pic.buf[size_t(r * kPicWidth + 10 + r)] = 0x5C;
    region_blit(g, 10, 20, 30, 15);
    c.draw(g);
    pf.updates.clear();
    region_blit(g, 10, 20, 30, 15);
    const std::vector<UpdateRect> expected =
        c.expected.w == 0 ? std::vector<UpdateRect>{} : std::vector<UpdateRect>{c.expected};
    EXPECT_EQ(pf.updates, expected) << c.what;
    // The region shows the buffer, whatever was drawn over it.
    const int top = g.screen.picture_top;
    for (int r = 6; r <= 20; ++r)
      for (int col = 10; col < 40; ++col) {
        const uint16_t want = palette[g.pic.buf[size_t(r * kPicWidth + col)] & 0x0F];
        ASSERT_EQ(pf.px(2 * col, top + r), want) << c.what << " at " << col << "," << r;
        ASSERT_EQ(pf.px(2 * col + 1, top + r), want) << c.what << " at " << col << "," << r;
      }
  }
}

// Copies of random regions (a figure's few columns, at the picture's right edge too, and
// wide ones) over a buffer that changes a few pixels at a time, with other writers' boxes
// between them: each copy updates exactly the rectangle around the pixels whose screen
// columns did not show the buffer's colour, and afterwards the region shows the buffer.
TEST(UnchangedRegions, EachCopyUpdatesTheRectangleAroundWhatDiffered) {
  std::mt19937 rng(11);
  ProbePlatform pf;
  Game g{pf};
  screen_init(g);
  for (uint8_t& b : g.pic.buf) b = uint8_t(rng() % 3 == 0 ? rng() : 0x44);
  const int widths[] = {1, 2, 3, 7, 8, 9, 15, 16, 17, 40, kPicWidth};
  for (int i = 0; i < 4000; ++i) {
    for (int k = int(rng() % 12); k > 0; --k) g.pic.buf[rng() % g.pic.buf.size()] = uint8_t(rng());
    if (rng() % 8 == 0)  // another writer: a box of a random colour, or of the buffer's own
      region_fill(g, uint16_t(rng() % kPicWidth), uint16_t(rng() % kPicHeight),
                  uint16_t(1 + rng() % 20), uint16_t(1 + rng() % 20),
                  rng() % 2 ? uint8_t(rng()) : g.pic.buf[rng() % g.pic.buf.size()]);
    const int w = widths[rng() % std::size(widths)];
    const int x = rng() % 4 == 0 ? kPicWidth - w : int(rng() % uint32_t(kPicWidth - w + 1));
    const int h = 1 + int(rng() % 30), y = int(rng() % kPicHeight);
    const int top = g.screen.picture_top;
    // The columns and rows whose screen pixels do not show the buffer now.
    int x0 = kPicWidth, x1 = -1, y0 = kPicHeight, y1 = -1;
    for (int r = std::max(y - h + 1, 0); r <= y; ++r)
      for (int c = x; c < x + w; ++c) {
        const uint16_t want = palette[g.pic.buf[size_t(r * kPicWidth + c)] & 0x0F];
        if (pf.px(2 * c, top + r) == want && pf.px(2 * c + 1, top + r) == want) continue;
        x0 = std::min(x0, c), x1 = std::max(x1, c), y0 = std::min(y0, r), y1 = std::max(y1, r);
      }
    const std::vector<UpdateRect> expected =
        x1 < 0 ? std::vector<UpdateRect>{}
               : std::vector<UpdateRect>{{2 * x0, top + y0, 2 * (x1 - x0 + 1), y1 - y0 + 1}};
    pf.updates.clear();
    region_blit(g, uint16_t(x), uint16_t(y), uint16_t(w), uint16_t(h));
    ASSERT_EQ(pf.updates, expected) << "copy " << i << ": " << w << " x " << h << " at " << x << "," << y;
    for (int r = std::max(y - h + 1, 0); r <= y; ++r)
      for (int c = x; c < x + w; ++c) {
        const uint16_t want = palette[g.pic.buf[size_t(r * kPicWidth + c)] & 0x0F];
        ASSERT_EQ(pf.px(2 * c, top + r), want) << "copy " << i << " at " << c << "," << r;
        ASSERT_EQ(pf.px(2 * c + 1, top + r), want) << "copy " << i << " at " << c << "," << r;
      }
  }
}

// Records the surface at the start of every cycle and the area of every update.
class FramePlatform : public HeadlessPlatform {
 public:
  std::vector<std::vector<uint16_t>> frames;
  uint64_t area = 0;
  void cycle_begin() override {
    HeadlessPlatform::cycle_begin();
    const uint16_t* p = surface_pixels();
    frames.emplace_back(p, p + kSurfaceWidth * kSurfaceHeight);
  }
  void surface_update(int x, int y, int w, int h) override {
    HeadlessPlatform::surface_update(x, y, w, h);
    area += uint64_t(w) * uint64_t(h);
  }
};

// The fixture game with its wandering and following figures, with the skip and without:
// every frame is the same, and the skip sends less.
TEST(UnchangedRegions, AGameRunShowsTheSameFramesWithAndWithoutTheSkip) {
  TempDir dir;
  const std::string game_dir = make_game(dir, fixture_game_spec());
  FramePlatform runs[2];
  for (int skip = 0; skip < 2; ++skip) {
    Settings s;
    s.game_dir = game_dir;
    s.cycle_limit = 300;
    Game g(runs[skip], s);
    g.screen.skip_unchanged = skip == 1;
    std::string error;
    ASSERT_TRUE(runs[skip].set_script_text("wait 40\nkey RIGHT\nwait 60\nkey UP\nwait 400\n", error))
        << error;
    testing::internal::CaptureStdout();
    EXPECT_EQ(program_run(g), 0);
    testing::internal::GetCapturedStdout();
  }
  ASSERT_EQ(runs[0].frames.size(), 300u);
  ASSERT_EQ(runs[1].frames.size(), runs[0].frames.size());
  for (size_t i = 0; i < runs[0].frames.size(); ++i)
    ASSERT_EQ(runs[1].frames[i], runs[0].frames[i]) << "cycle " << i;
  EXPECT_NE(runs[0].frames.front(), runs[0].frames.back());  // the run shows something
  EXPECT_LT(runs[1].area, runs[0].area);
  std::printf("updated area: %llu pixels with the skip, %llu without\n",
              static_cast<unsigned long long>(runs[1].area),
              static_cast<unsigned long long>(runs[0].area));
}

}  // namespace
