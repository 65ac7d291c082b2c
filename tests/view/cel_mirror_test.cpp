// Mirroring of shared cels: the run rewrite, its orientation record, and oversized flips.
#include <random>

#include "view_fixture.h"

namespace {
using Bytes = std::vector<uint8_t>;

// The pixels of `h` rows of width `w`: colour, or -1 where transparent or unstored.
std::vector<int> pixels(std::span<const uint8_t> rows, int h, int w, uint8_t t) {
  std::vector<int> out(size_t(w * h), -1);
  size_t pos = 0;
  for (int r = 0; r < h && pos < rows.size(); ++r, ++pos) {
    for (int col = 0; pos < rows.size() && rows[pos] != 0; ++pos) {
      for (int i = 0; i < (rows[pos] & 15); ++i, ++col)
        if (col < w && (rows[pos] >> 4) != t) out[size_t(r * w + col)] = rows[pos] >> 4;
    }
  }
  return out;
}

std::vector<int> mirrored(const std::vector<int>& px, int w) {
  std::vector<int> out(px.size());
  for (size_t i = 0; i < px.size(); ++i) {
    size_t r = i / size_t(w), c = i % size_t(w);
    out[r * size_t(w) + (size_t(w) - 1 - c)] = px[i];
  }
  return out;
}

struct FlipCase {
  const char* what;
  int w;
  uint8_t t;
  Bytes row, flipped;
};

class RowFlip : public ::testing::TestWithParam<FlipCase> {};

TEST_P(RowFlip, RewritesRuns) {
  const FlipCase& c = GetParam();
  Bytes row = c.row;
  row.push_back(0);
  EXPECT_EQ(rows_flip(row, 1, c.w, c.t), c.flipped) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowFlip,
    ::testing::Values(
        FlipCase{"margin leads, runs reversed", 10, 0, {0x02, 0x63, 0x91}, {0x04, 0x91, 0x63, 0x00}},
        FlipCase{"only transparent runs", 10, 0, {0x03, 0x05}, {0x00}},
        FlipCase{"empty row", 10, 0, {}, {0x00}},
        FlipCase{"margin of 15 is one run", 16, 0, {0x51}, {0x0F, 0x51, 0x00}},
        FlipCase{"margin of 30 is two runs", 31, 0, {0x51}, {0x0F, 0x0F, 0x51, 0x00}},
        FlipCase{"margin of 16", 17, 0, {0x51}, {0x0F, 0x01, 0x51, 0x00}},
        FlipCase{"leading transparent dropped, inner kept", 8, 5, {0x52, 0x13, 0x52, 0x21},
                 {0x21, 0x52, 0x13, 0x00}},
        FlipCase{"no margin", 4, 0, {0x14}, {0x14, 0x00}}));

class CelMirror : public ViewTest {
 protected:
  // One cel (width 10, transparent 0, mirror bit, recorded loop 0) shared by loops 0 and 1.
  void SetUp() override {
    CelSpec cel{10, 2, 0x80, {{0x02, 0x63, 0x91}, {0x1A}}};
    view = add_view(1, view_resource({cel}, {{0}, {0}}));
    obj = &setup_obj(0, 1, 20, 50);
  }
  Bytes rows_now() {
    auto r = cel_rows(obj->c);
    return Bytes(r.begin(), r.begin() + long(rows_length(r, 2)));
  }
  ViewEntry* view = nullptr;
  AnimObj* obj = nullptr;
};

TEST_F(CelMirror, FlipsOnceForTheOtherLoopAndBackForTheFirst) {
  const Bytes original = rows_now();
  cel_blit(g, *obj);  // loop 0 is the recorded orientation: nothing changes
  EXPECT_EQ(rows_now(), original);

  obj_set_loop(g, *obj, 1);
  cel_blit(g, *obj);
  EXPECT_EQ(rows_now(), (Bytes{0x04, 0x91, 0x63, 0x00, 0x1A, 0x00}));
  EXPECT_EQ(cel_header(obj->c).attr, 0x90);  // mirror bit and colour stay, loop 1 recorded
  cel_blit(g, *obj);  // again for loop 1: no second flip
  EXPECT_EQ(rows_now(), (Bytes{0x04, 0x91, 0x63, 0x00, 0x1A, 0x00}));

  obj_set_loop(g, *obj, 0);
  cel_blit(g, *obj);
  EXPECT_EQ(pixels(rows_now(), 2, 10, 0), pixels(original, 2, 10, 0));
  EXPECT_EQ(cel_header(obj->c).attr, 0x80);
}

TEST_F(CelMirror, DrawnMirroredOnThePicture) {
  obj_set_loop(g, *obj, 1);
  cel_blit(g, *obj);
  // Row 0 flipped: 4 unstored, colour 9 at column 4, colour 6 at 5..7, 8..9 transparent.
  const int y = 49;
  EXPECT_EQ(pix(20 + 3, y) & 0x0F, 0);
  EXPECT_EQ(pix(20 + 4, y) & 0x0F, 9);
  for (int c = 5; c <= 7; ++c) EXPECT_EQ(pix(20 + c, y) & 0x0F, 6);
  EXPECT_EQ(pix(20 + 8, y) & 0x0F, 0);
}

// A one-pixel run in a wide cel flips into many margin runs: far more bytes than the row
// had. The cel is the last thing in the buffer, after another cel.
TEST_F(CelMirror, OversizedFlipStaysInsideTheView) {
  CelSpec before = solid_cel(4, 1, 3);
  CelSpec wide{255, 3, 0x80, {{0x11}, {0x21}, {0x31}}};
  const Bytes bytes = view_resource({before, wide}, {{1, 0}, {1}});
  const Bytes stored_rows = {0x11, 0, 0x21, 0, 0x31, 0};
  const size_t size = bytes.size(), rows_at = size - stored_rows.size();
  ViewEntry* v = add_view(2, bytes);
  AnimObj& o = setup_obj(1, 2, 0, 100);
  EXPECT_EQ(o.x, kPicWidth - 255);  // moved left so that its right edge is column 159

  obj_set_loop(g, o, 1);
  cel_blit(g, o);
  EXPECT_EQ(v->data.size(), size);
  EXPECT_EQ(Bytes(v->data.begin(), v->data.begin() + long(rows_at - 1)),
            Bytes(bytes.begin(), bytes.begin() + long(rows_at - 1)));
  EXPECT_EQ(v->data[rows_at - 1], 0x90);
  EXPECT_EQ(pixels(cel_rows(o.c), 3, 255, 0), mirrored(pixels(stored_rows, 3, 255, 0), 255));
  // Row 0's pixel, at cel column 254 after the flip, lands on picture column 159.
  EXPECT_EQ(pix(159, 98), (o.pri << 4) | 1);  // a band pixel takes the object's priority
  EXPECT_EQ(pix(158, 98), 0x40);

  // Drawn for loop 0 again, the rows fit their place in the view buffer once more.
  obj_set_loop(g, o, 0);
  cel_blit(g, o);
  EXPECT_EQ(cel_rows(o.c).data(), v->data.data() + rows_at);
  EXPECT_EQ(pixels(cel_rows(o.c), 3, 255, 0), pixels(stored_rows, 3, 255, 0));
}

// Loop, cel and row offsets that point past the buffer read as nothing.
TEST_F(ViewTest, OffsetsOutsideTheViewReadAsNothing) {
  const Bytes v = {0, 0, 3, 0, 0,     // three loops
                   11, 0,             // loop 0 at 11
                   0xF0, 0xFF,        // loop 1 far outside
                   14, 0,             // loop 2 at 14
                   1, 0x40, 0x00,     // loop 0: one cel, far outside
                   1, 3, 0,           // loop 2: one cel at 14 + 3 = 17
                   8, 4, 0x90, 0x18};  // the cel's rows stop at the buffer's end
  ViewEntry* entry = add_view(3, v);
  AnimObj& o = setup_obj(2, 3, 10, 60);
  EXPECT_EQ(o.xs, 0);
  EXPECT_EQ(o.ys, 0);
  obj_set_loop(g, o, 2);
  EXPECT_EQ(o.xs, 8);
  EXPECT_EQ(o.ys, 4);
  auto before = g.pic.buf;
  cel_blit(g, o);  // recorded for loop 1, drawn for loop 2: flipped first
  EXPECT_EQ(entry->data.size(), v.size());
  for (int y = 0; y < kPicHeight; ++y) {
    for (int x = 0; x < kPicWidth; ++x) {
      if (y == 57 && x >= 10 && x < 18) continue;
      ASSERT_EQ(pix(x, y), before[size_t(y * kPicWidth + x)]) << x << "," << y;
    }
  }
  EXPECT_EQ(pix(10, 57), (o.pri << 4) | 1);
  EXPECT_EQ(error_of([&] { obj_set_loop(g, o, 1); }), 8);  // its cel count reads 0
}
}  // namespace

// Turning a shared cel back and forth many times leaves in the view exactly the rows that
// flipping the rows it held each time would: the flips kept from earlier turns (and those
// made when the view was loaded) stand for fresh ones, byte for byte.
TEST_F(ViewTest, KeptFlipsGiveTheRowsAFreshFlipWould) {
  std::mt19937 rng(8);
  for (int round = 0; round < 60; ++round) {
    CelSpec cel;
    cel.w = uint8_t(1 + rng() % 60);
    cel.h = uint8_t(1 + rng() % 6);
    const uint8_t t = uint8_t(rng() % 16);
    cel.attr = uint8_t(0x80 | t);
    for (int r = 0; r < cel.h; ++r) {
      Bytes row;
      for (int n = int(rng() % 6); n > 0; --n)
        row.push_back(uint8_t((rng() % 16) << 4 | (1 + rng() % 15)));
      cel.rows.push_back(row);
    }
    g.view.view_list.reset();
    ViewEntry* v = add_view(1, view_resource({cel, solid_cel(3, 2, 4)}, {{0}, {0}, {1}}));
    const ViewRef c = loop_cel(view_loop(*v, 0), 0);
    for (int turn = 1; turn <= 7; ++turn) {
      const std::span<const uint8_t> now = cel_rows(c);
      const Bytes expected = rows_flip(now.first(rows_length(now, cel.h)), cel.h, cel.w, t);
      cel_orient(c, uint8_t(turn % 2));
      const std::span<const uint8_t> after = cel_rows(c);
      ASSERT_EQ(Bytes(after.begin(), after.begin() + long(rows_length(after, cel.h))), expected)
          << "round " << round << " turn " << turn;
    }
  }
}
