// The cel blit against a plain reading of the runs, pixel by pixel: random cels (runs past
// the width, transparent runs between others, rows cut short by the end of the data),
// partly off the picture, over pictures of bands and control pixels, at every priority,
// mirrored both ways round.
#include <random>

#include "view_fixture.h"

namespace {
using Bytes = std::vector<uint8_t>;

// The priority a control pixel stands for: the first band straight below it.
using PicBuf = std::array<uint8_t, kPicSize>;

uint8_t band_under(const PicBuf& buf, int x, int y) {
  for (int yy = y + 1; yy < kPicHeight; ++yy) {
    const uint8_t q = buf[size_t(yy * kPicWidth + x)] & 0xF0;
    if (q > 0x20 || yy == kPicLastRow) return q;
  }
  return 0;
}

// What the blit should leave: each run's pixels inside the object's rectangle and the
// picture, drawn in front of bands no higher than the object, and over control pixels
// whose band below is no higher, keeping their control value. Returns whether any was.
bool reference_blit(PicBuf& buf, const AnimObj& o, std::span<const uint8_t> rows,
                    uint8_t t) {
  const uint8_t p = uint8_t(o.pri << 4);
  bool any = false;
  size_t pos = 0;
  for (int r = 0; r < o.ys && pos < rows.size(); ++r, ++pos) {
    const int y = o.y - o.ys + 1 + r;
    for (int col = 0; pos < rows.size() && rows[pos] != 0; ++pos) {
      const uint8_t colour = rows[pos] >> 4;
      for (int i = 0; i < (rows[pos] & 0x0F); ++i, ++col) {
        const int x = o.x + col;
        if (colour == t || col >= o.xs || x < 0 || x >= kPicWidth || y < 0 || y >= kPicHeight)
          continue;
        uint8_t& px = buf[size_t(y * kPicWidth + x)];
        const uint8_t q = px & 0xF0;
        if (q > 0x20) {
          if (q > p) continue;
          px = uint8_t(p | colour);
        } else {
          if (band_under(buf, x, y) > p) continue;
          px = uint8_t(q | colour);
        }
        any = true;
      }
    }
  }
  return any;
}

CelSpec random_cel(std::mt19937& rng, uint8_t attr) {
  CelSpec c;
  c.w = uint8_t(1 + rng() % (rng() % 2 ? 8 : 40));  // half of them a figure's few columns
  c.h = uint8_t(1 + rng() % 30);
  c.attr = attr;
  for (int r = 0; r < c.h; ++r) {
    Bytes row;
    for (int width = 0; width < c.w + int(rng() % 8);) {  // may run past the width
      const uint8_t n = uint8_t(1 + rng() % 15);
      row.push_back(uint8_t((rng() % 16) << 4 | n));
      width += n;
    }
    if (rng() % 6 == 0) row.clear();  // an empty row
    c.rows.push_back(row);
  }
  return c;
}

void random_picture(std::mt19937& rng, PictureState& pic) {
  for (uint8_t& px : pic.buf) {
    const uint8_t pri = rng() % 5 == 0 ? uint8_t(rng() % 3) : uint8_t(3 + rng() % 13);
    px = uint8_t(pri << 4 | (rng() % 16));
  }
}

class CelBlit : public ViewTest {};

TEST_F(CelBlit, DrawsWhatTheRunsSay) {
  std::mt19937 rng(11);
  for (int round = 0; round < 150; ++round) {
    const uint8_t t = uint8_t(rng() % 16);
    const bool mirror = rng() % 2 == 0;
    const CelSpec cel = random_cel(rng, uint8_t((mirror ? 0x80 : 0) | t));
    g.view.view_list.reset();
    Bytes bytes = view_resource({cel}, {{0}, {0}});
    if (rng() % 4 == 0) {  // the data cut short inside the cel's rows (the cel comes last)
      const size_t rows = cel.rows.size() + [&] {
        size_t n = 0;
        for (const Bytes& r : cel.rows) n += r.size();
        return n;
      }();
      bytes.resize(bytes.size() - 1 - rng() % rows);
    }
    add_view(1, bytes);
    AnimObj& o = setup_obj(0, 1, 0, 100);
    for (int turn = 0; turn < 6; ++turn) {
      random_picture(rng, g.pic);
      obj_set_loop(g, o, uint8_t(mirror ? turn % 2 : 0));
      o.x = int16_t(int(rng() % 200) - 30);
      o.y = int16_t(int(rng() % 210) - 20);
      o.pri = uint8_t(rng() % 16);
      if (rng() % 4 == 0) o.xs = int16_t(rng() % 45);  // a rectangle other than the cel's
      cel_orient(o.c, o.l_cur);  // the rows as the blit will read them
      PicBuf want = g.pic.buf;
      const bool any = reference_blit(want, o, cel_rows(o.c), t);
      cel_blit(g, o);
      ASSERT_EQ(g.pic.buf, want) << "round " << round << " turn " << turn;
      ASSERT_EQ(g.state.flags[kFlagEgoHidden], any ? 0 : 1) << "round " << round;
    }
  }
}
}  // namespace

namespace {
// A large view of a real game's size has every cel decoded when it is loaded, mirrored
// ones both ways round (every other loop's cels here), so that no cel is first decoded,
// and allocated, in a cycle.
TEST_F(ViewTest, ALoadedViewHasEveryCelDecoded) {
  std::vector<CelSpec> cels;
  std::vector<std::vector<int>> loops;
  for (int l = 0; l < 12; ++l) {
    loops.push_back({});
    for (int c = 0; c < 10; ++c) {
      // A run of colour at the left of each row, the rest unstored: not the same mirrored.
      CelSpec cel{uint8_t(30 + c), uint8_t(40 + l), uint8_t(l % 2 ? 0x80 : 0), {}};
      cel.rows.assign(cel.h, Bytes{uint8_t((1 + c % 14) << 4 | 5)});
      loops.back().push_back(int(cels.size()));
      cels.push_back(cel);
    }
  }
  ViewEntry* v = add_view(1, view_resource(cels, loops));
  ASSERT_EQ(v->cel_images.size(), cels.size());
  for (uint8_t l = 0; l < 12; ++l) {
    const ViewRef cel = loop_cel(view_loop(*v, l), 0);
    EXPECT_EQ(v->cel_images.at(cel.off).kept.size(), l % 2 ? 2u : 1u) << "loop " << int(l);
  }
}
}  // namespace
