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

}  // namespace
