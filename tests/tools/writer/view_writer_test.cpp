// Writer library: the bytes of view resources and cels, and the views it refuses to write.
#include <gtest/gtest.h>

#include "writer/game_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ViewResource, LoopTablesFirstThenEachCelOnceWhereverItIsListed) {
  const CelSpec a{2, 1, 0x80, {{0x12}}};  // mirrored: loops 0 and 1 share it
  const CelSpec b{1, 1, 0x00, {{}}};
  EXPECT_EQ(view_resource({a, b}, {{0, 1}, {0}}),
            (Bytes{0, 0, 2, 0, 0, 9, 0, 14, 0,  // two loops, at 9 and 14
                   2, 8, 0, 13, 0,              // loop 0: a at 9 + 8, b at 9 + 13
                   1, 3, 0,                     // loop 1: a again, at 14 + 3
                   2, 1, 0x80, 0x12, 0,         // a
                   1, 1, 0x00, 0}));            // b: one empty row
  EXPECT_EQ(view_resource({}, {}), (Bytes{0, 0, 0, 0, 0}));
  EXPECT_EQ(view_resource({a}, {{}}), (Bytes{0, 0, 1, 0, 0, 7, 0, 0, 2, 1, 0x80, 0x12, 0}));
}

TEST(CelFromPixels, RunsOfAtMostFifteenAndTheSeeThroughEndUnstored) {
  Bytes wide(19, 3);  // 17 pixels of colour 3, then two see-through ones
  wide[17] = wide[18] = 5;
  const CelSpec c = cel_from_pixels({wide, {5, 5, 1, 1, 5}, {5, 5}, {}}, 5);
  EXPECT_EQ(c.w, 19);
  EXPECT_EQ(c.h, 4);
  EXPECT_EQ(c.attr, 5);
  EXPECT_EQ(c.rows, (std::vector<Bytes>{{0x3F, 0x32}, {0x52, 0x12}, {}, {}}));
}

TEST(ViewResource, ReportsWhatItCannotWrite) {
  const CelSpec one{1, 1, 0, {{0x11}}};
  EXPECT_THROW(view_resource({one}, {{1}}), WriterError);  // no cel 1
  EXPECT_THROW(view_resource({one}, {{0}, {-1}}), WriterError);
  EXPECT_THROW(view_resource({one}, std::vector<std::vector<int>>(256, {0})), WriterError);
  EXPECT_THROW(view_resource({one}, {std::vector<int>(256, 0)}), WriterError);
  EXPECT_NO_THROW(view_resource({one}, {std::vector<int>(255, 0)}));
  // Cels of 51,258 bytes: the third starts past what a 16-bit cel offset reaches.
  const CelSpec big{255, 255, 0, std::vector<Bytes>(255, Bytes(200, 0x11))};
  EXPECT_THROW(view_resource({big, big, big}, {{0, 1, 2}}), WriterError);
  EXPECT_NO_THROW(view_resource({big, big}, {{0, 1}}));

  EXPECT_THROW(cel_from_pixels({{16}}, 0), WriterError);
  EXPECT_THROW(cel_from_pixels({{1}}, 16), WriterError);
  EXPECT_THROW(cel_from_pixels({Bytes(256, 1)}, 0), WriterError);
  EXPECT_THROW(cel_from_pixels(std::vector<Bytes>(256, Bytes{1}), 0), WriterError);
}

// Layouts of other tools, on loop 0 and its mirror loop 1 sharing cel a (4 x 1, whose row
// flips one byte longer: 11 00 becomes 03 11 00) and loop 2 with cel b.
TEST(ViewResource, LayoutsOfOtherTools) {
  const CelSpec a{4, 1, 0x80, {{0x11}}}, b{1, 1, 0x00, {{0x21}}};
  struct Case {
    ViewLayout layout;  // interleaved, shared mirror tables, mirror padding, full runs
    Bytes bytes;
  };
  const Case cases[] = {
      {{false, true, false, false},
       {0, 0, 3, 0, 0, 11, 0, 11, 0, 14, 0, 1, 6, 0, 1, 8, 0, 4, 1, 0x80, 0x11, 0, 1, 1, 0, 0x21, 0}},
      {{false, false, true, false},
       {0, 0, 3, 0, 0, 11, 0, 14, 0, 17, 0, 1, 9, 0, 1, 6, 0, 1, 9, 0, 4, 1, 0x80, 0x11, 0, 0, 1, 1, 0, 0x21, 0}},
      {{true, true, false, false},
       {0, 0, 3, 0, 0, 11, 0, 11, 0, 19, 0, 1, 3, 0, 4, 1, 0x80, 0x11, 0, 1, 3, 0, 1, 1, 0, 0x21, 0}},
      {{true, true, true, false},
       {0, 0, 3, 0, 0, 11, 0, 11, 0, 20, 0, 1, 3, 0, 4, 1, 0x80, 0x11, 0, 0, 1, 3, 0, 1, 1, 0, 0x21, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(view_resource({a, b}, {{0}, {0}, {1}}, "", {}, c.layout), c.bytes);
  // Interleaved with a table of its own, the mirror loop's table would follow the cel it lists.
  EXPECT_THROW(view_resource({a, b}, {{0}, {0}, {1}}, "", {}, ViewLayout{true, false, false, false}), WriterError);
}

TEST(CelFromPixels, FullRunsKeepTheSeeThroughRunsOfFifteenButTheLast) {
  auto row = [](std::initializer_list<std::pair<uint8_t, int>> runs) {
    Bytes r;
    for (auto [colour, n] : runs) r.insert(r.end(), size_t(n), colour);
    return r;
  };
  struct Case {
    Bytes pixels;
    Bytes ours, full;
  };
  const Case cases[] = {
      {row({{4, 2}, {0, 38}}), {0x42}, {0x42, 0x0F, 0x0F}},
      {row({{1, 1}, {0, 15}}), {0x11}, {0x11}},
      {row({{1, 1}, {0, 16}}), {0x11}, {0x11, 0x0F}},
      {row({{0, 3}, {2, 1}, {0, 31}}), {0x03, 0x21}, {0x03, 0x21, 0x0F, 0x0F}},
      {row({{0, 20}}), {}, {0x0F}},
      {row({{3, 17}}), {0x3F, 0x32}, {0x3F, 0x32}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cel_from_pixels({c.pixels}, 0).rows[0], c.ours) << c.pixels.size();
    EXPECT_EQ(cel_from_pixels({c.pixels}, 0, true).rows[0], c.full) << c.pixels.size();
  }
}

}  // namespace
