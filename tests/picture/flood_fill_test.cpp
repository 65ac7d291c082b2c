// Tests of the flood fill: its modes and skip rules, connectivity, edges, and a property
// test against a plain breadth-first reference fill.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>

#include "picture_test_util.h"

namespace {

using PenSetup = std::function<void(PictureState&)>;

struct ModeCase {
  const char* name;
  PenSetup pen;
  uint8_t expected;  // every byte of a cleared picture after one fill
};

TEST(FloodFill, ModesOnAClearedPicture) {
  const ModeCase cases[] = {
      {"visual only", [](PictureState& p) { pen_visual(p, 2); }, 0x42},
      {"visual and priority", [](PictureState& p) { pen_visual(p, 2); pen_priority(p, 6); }, 0x62},
      {"priority only", [](PictureState& p) { pen_priority(p, 5); }, 0x5F},
      {"priority 4 only: skipped", [](PictureState& p) { pen_priority(p, 4); }, 0x4F},
      {"visual 15: skipped", [](PictureState& p) { pen_visual(p, 15); pen_priority(p, 6); }, 0x4F},
      {"neither plane: skipped", [](PictureState&) {}, 0x4F},
      {"both set, then visual off", [](PictureState& p) {
         pen_visual(p, 2); pen_priority(p, 9); pen_visual_off(p); }, 0x9F},
      // Pens whose paint leaves every byte as it was: the fill ends all the same.
      {"colour byte 0x1F paints visual 15", [](PictureState& p) { pen_visual(p, 0x1F); }, 0x4F},
      {"colour byte bits make the priority mask 4", [](PictureState& p) {
         pen_priority(p, 0); pen_visual(p, 0x42); pen_visual_off(p); }, 0x4F},
  };
  for (const ModeCase& c : cases) {
    for (const Pixel& seed : {Pixel{80, 80}, Pixel{0, 0}, Pixel{159, 167}}) {
      auto p = fresh_picture();
      c.pen(*p);
      flood_fill(*p, uint8_t(seed.first), uint8_t(seed.second));
      size_t wrong = 0;
      for (uint8_t b : p->buf) wrong += b != c.expected;
      EXPECT_EQ(wrong, 0u) << c.name << " seeded at " << seed.first << "," << seed.second;
    }
  }
}

TEST(FloodFill, PriorityModeLeavesVisualNibbles) {
  auto p = fresh_picture();
  for (int x = 0; x < kPicWidth; ++x) at(*p, x, 30) = uint8_t(0x40 | (x % 16));  // priority 4
  for (int x = 0; x < kPicWidth; ++x) at(*p, x, 60) = 0x7F;  // a priority wall
  pen_priority(*p, 5);
  flood_fill(*p, 10, 10);
  for (int x = 0; x < kPicWidth; ++x) {
    EXPECT_EQ(at(*p, x, 30), 0x50 | (x % 16));
    EXPECT_EQ(at(*p, x, 59), 0x5F);
    EXPECT_EQ(at(*p, x, 61), 0x4F);  // beyond the wall
  }
}

TEST(FloodFill, VisualModeIgnoresPriority) {
  auto p = fresh_picture();
  at(*p, 10, 10) = 0x9F;  // white, priority 9: fillable
  at(*p, 12, 10) = 0x43;  // cyan, priority 4: a wall
  pen_visual(*p, 1);
  flood_fill(*p, 11, 10);
  EXPECT_EQ(at(*p, 10, 10), 0x91);
  EXPECT_EQ(at(*p, 12, 10), 0x43);
  EXPECT_EQ(at(*p, 11, 10), 0x41);
}

TEST(FloodFill, DiagonalNeighboursAreNotConnected) {
  auto p = fresh_picture(0x40);
  at(*p, 10, 10) = 0x4F;
  at(*p, 11, 11) = 0x4F;
  at(*p, 9, 9) = 0x4F;
  pen_visual(*p, 2);
  flood_fill(*p, 10, 10);
  EXPECT_EQ(at(*p, 10, 10), 0x42);
  EXPECT_EQ(at(*p, 11, 11), 0x4F);
  EXPECT_EQ(at(*p, 9, 9), 0x4F);
}

TEST(FloodFill, SeedOnAFilledPixelFillsNothing) {
  auto p = fresh_picture();
  at(*p, 50, 50) = 0x43;
  pen_visual(*p, 2);
  flood_fill(*p, 50, 50);
  EXPECT_EQ(changed(*p), (PixelSet{{50, 50}}));
  EXPECT_EQ(at(*p, 50, 50), 0x43);
}

// White strips along the four edges, black inside: a fill of one strip must not wrap
// to the opposite edge or to the next row.
TEST(FloodFill, StopsAtTheEdges) {
  struct Strip {
    Pixel seed;
    PixelSet filled;
  };
  const Strip strips[] = {
      {{0, 80}, column_span(0, 1, 166)},   {{159, 80}, column_span(159, 1, 166)},
      {{80, 0}, row_span(0, 1, 158)},      {{80, 167}, row_span(167, 1, 158)},
  };
  for (const Strip& s : strips) {
    auto p = fresh_picture(0x40);
    for (int y = 1; y < kPicLastRow; ++y) at(*p, 0, y) = at(*p, kPicLastColumn, y) = 0x4F;
    for (int x = 1; x < kPicLastColumn; ++x) at(*p, x, 0) = at(*p, x, kPicLastRow) = 0x4F;
    pen_visual(*p, 2);
    flood_fill(*p, uint8_t(s.seed.first), uint8_t(s.seed.second));
    PixelSet painted;
    for (int y = 0; y < kPicHeight; ++y)
      for (int x = 0; x < kPicWidth; ++x)
        if (at(*p, x, y) == 0x42) painted.insert({x, y});
    EXPECT_EQ(painted, s.filled) << "seed " << s.seed.first << "," << s.seed.second;
  }
}

// A colour byte whose low nibble is 15 (0x1F, 0xAF) paints visual 15, so a painted pixel
// still reads as white; with the priority plane drawn the pen still changes it (priority
// 6 with colour 0x1F paints 0x7F). Every connected white pixel is painted once and the
// fill ends.
TEST(FloodFill, PenWhosePaintStillReadsWhite) {
  struct Case {
    const char* name;
    std::function<void(PictureState&)> walls;
    PixelSet area;  // the white area around the seed (80, 50)
  };
  auto black_rows = [](std::vector<int> rows) {
    return [rows](PictureState& p) {
      for (int y : rows)
        for (int x = 0; x < kPicWidth; ++x) at(p, x, y) = 0x40;
    };
  };
  PixelSet everything;
  for (int y = 0; y < kPicHeight; ++y) everything.merge(row_span(y, 0, kPicWidth - 1));
  const Case cases[] = {
      {"one row between black rows", black_rows({49, 51}), row_span(50, 0, 159)},
      {"two rows between black rows", black_rows({48, 51}),
       joined({row_span(49, 0, 159), row_span(50, 0, 159)})},
      {"a lone white pixel",
       [](PictureState& p) {
         p.buf.fill(0x40);
         at(p, 80, 50) = 0x4F;
       },
       {{80, 50}}},
      {"the whole cleared picture", [](PictureState&) {}, everything},
  };
  for (const Case& c : cases) {
    for (uint8_t colour : {uint8_t(0x1F), uint8_t(0xAF)}) {
      auto p = fresh_picture();
      c.walls(*p);
      pen_priority(*p, 6);
      pen_visual(*p, colour);
      const uint8_t painted = uint8_t((0x4F | p->pen_or) & p->pen_and);
      ASSERT_NE(painted, 0x4F);
      auto before = clone_picture(*p);
      flood_fill(*p, 80, 50);
      for (int y = 0; y < kPicHeight; ++y)
        for (int x = 0; x < kPicWidth; ++x) {
          const uint8_t want = c.area.count({x, y}) ? painted : at(*before, x, y);
          ASSERT_EQ(at(*p, x, y), want) << c.name << " colour " << int(colour) << " at " << x
                                        << "," << y;
        }
    }
  }
}

// ---- Property test: the fill paints exactly the fillable 4-connected set. ----

void reference_fill(PictureState& p, int sx, int sy) {
  uint8_t mask = 0;
  if (p.pen_or & 0x0F) {
    if (p.vis_colour != 15) mask = 0x0F;
  } else if (p.pen_or & 0xF0) {
    if (p.pri_colour != 0x40) mask = 0xF0;
  }
  if (!mask) return;
  auto fillable = [&](int x, int y) { return (at(p, x, y) & mask) == (0x4F & mask); };
  std::vector<char> seen(kPicSize, 0);
  std::deque<Pixel> queue;
  std::vector<Pixel> area;
  if (!fillable(sx, sy)) return;
  queue.push_back({sx, sy});
  seen[size_t(sy * kPicWidth + sx)] = 1;
  while (!queue.empty()) {
    const auto [x, y] = queue.front();
    queue.pop_front();
    area.push_back({x, y});
    const Pixel next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& [nx, ny] : next) {
      if (nx < 0 || ny < 0 || nx >= kPicWidth || ny >= kPicHeight) continue;
      if (seen[size_t(ny * kPicWidth + nx)] || !fillable(nx, ny)) continue;
      seen[size_t(ny * kPicWidth + nx)] = 1;
      queue.push_back({nx, ny});
    }
  }
  for (const auto& [x, y] : area) at(p, x, y) = uint8_t((at(p, x, y) | p.pen_or) & p.pen_and);
}

// A random picture: scattered walls of a chosen density, lines and a few brushes, with
// random visual colours and priorities (white and priority 4 among them).
void random_picture(PictureState& p, std::mt19937& rng) {
  const int density = int(rng() % 60);
  for (uint8_t& b : p.buf) {
    if (int(rng() % 100) >= density) continue;
    b = uint8_t(rng() % 3 == 0 ? (rng() % 16) << 4 | 0x0F : rng());
  }
  for (int i = int(rng() % 12); i > 0; --i) {
    pen_visual(p, uint8_t(rng() % 16));
    if (rng() % 2) pen_priority(p, uint8_t(rng() % 16));
    else pen_priority_off(p);
    line_draw(p, uint8_t(rng() % kPicWidth), uint8_t(rng() % kPicHeight),
              uint8_t(rng() % kPicWidth), uint8_t(rng() % kPicHeight));
    p.pattern_code = uint8_t(rng() & 0x37);
    brush_plot(p, uint8_t(rng() % kPicWidth), uint8_t(rng() % kPicHeight));
  }
}

void random_pen(PictureState& p, std::mt19937& rng) {
  p.pen_or = 0;
  p.pen_and = 0xFF;
  switch (rng() % 5) {
    case 0: pen_visual(p, uint8_t(rng() % 16)); break;
    case 1: pen_priority(p, uint8_t(rng() % 16)); break;
    case 2: pen_visual(p, uint8_t(rng() % 16)); pen_priority(p, uint8_t(rng() % 16)); break;
    case 3: pen_priority(p, uint8_t(rng())); pen_visual(p, uint8_t(rng() | 0x0F)); break;
    default: pen_visual(p, uint8_t(rng())); pen_priority(p, uint8_t(rng())); pen_visual_off(p);
  }
}

TEST(FloodFill, MatchesAReferenceFillOnRandomPictures) {
  std::mt19937 rng(2024);
  int painting = 0;
  for (int i = 0; i < 600; ++i) {
    auto p = fresh_picture();
    random_picture(*p, rng);
    random_pen(*p, rng);
    auto ref = clone_picture(*p);
    for (int seeds = 1 + int(rng() % 3); seeds > 0; --seeds) {
      const uint8_t x = uint8_t(rng() % kPicWidth), y = uint8_t(rng() % kPicHeight);
      const auto before = p->buf;
      flood_fill(*p, x, y);
      painting += p->buf != before;
      reference_fill(*ref, x, y);
      ASSERT_EQ(p->buf, ref->buf) << "picture " << i << " seed " << int(x) << "," << int(y);
    }
  }
  EXPECT_GT(painting, 200);  // the random cases do exercise real fills
}

}  // namespace
