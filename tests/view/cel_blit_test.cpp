// The cel blit against a plain reading of the runs, pixel by pixel: random cels (runs past
// the width, transparent runs between others, rows cut short by the end of the data),
// partly off the picture, over pictures of bands and control pixels, at every priority,
// mirrored both ways round.
#include <functional>
#include <random>
#include <string>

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

namespace {
// The blit of object o against the reference: the picture before it with the cel's rows as
// they stand after it (the blit turns a mirrored cel first), and a mirrored cel facing the
// object's loop.
void expect_blit_as_rows(Game& g, AnimObj& o, const std::string& what) {
  PicBuf want = g.pic.buf;
  cel_blit(g, o);
  const CelHeader hd = cel_header(o.c);
  if (hd.attr & 0x80) {
    ASSERT_EQ((hd.attr >> 4) & 7, o.l_cur & 7) << what;
  }
  reference_blit(want, o, cel_rows(o.c), hd.attr & 0x0F);
  ASSERT_EQ(g.pic.buf, want) << what;
}

// A cel of `h` rows of a few runs each, of colours from `colour` on, not the same mirrored.
CelSpec striped_cel(uint8_t w, uint8_t h, uint8_t colour, uint8_t attr) {
  CelSpec c{w, h, attr, {}};
  for (int r = 0; r < h; ++r)
    c.rows.push_back({uint8_t(((colour + r) % 16) << 4 | (1 + r % 3)),
                      uint8_t(((colour + r + 5) % 16) << 4 | 2)});
  return c;
}

// A damaged view's cel header may give another size after the images of a mirrored cel's
// two faces were kept: the blit draws the rows as they are, only within the object's
// rectangle, whether the object's cel was selected again (its rectangle the new size) or
// not, and never reads an image of the old size past its rows.
TEST_F(CelBlit, ACelHeaderGivingAnotherSizeIsDrawnOnlyWithinTheRectangle) {
  struct Case {
    uint8_t w, h;
    bool selected_again;
  };
  for (const Case& c : {Case{3, 4, true}, Case{3, 4, false}, Case{12, 20, true},
                        Case{12, 20, false}, Case{6, 1, true}}) {
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) +
                             (c.selected_again ? ", selected again" : "");
    g.view.view_list.reset();
    ViewEntry* v = add_view(1, view_resource({striped_cel(6, 8, 1, 0x80 | 5)}, {{0}, {0}}));
    AnimObj& o = setup_obj(0, 1, 40, 100);
    o.pri = 15;
    std::mt19937 rng(c.w * 31 + c.h);
    for (int turn = 0; turn < 4; ++turn) {  // both faces' images kept, with their flips
      random_picture(rng, g.pic);
      obj_set_loop(g, o, uint8_t(turn % 2));
      expect_blit_as_rows(g, o, what + ", before");
    }
    v->data[o.c.off] = c.w;
    v->data[o.c.off + 1] = c.h;
    if (c.selected_again) obj_set_cel(g, o, 0);
    ASSERT_EQ(o.xs, c.selected_again ? c.w : 6) << what;
    for (int turn = 0; turn < 4; ++turn) {
      random_picture(rng, g.pic);
      o.l_cur = uint8_t(turn % 2);  // as obj_set_loop would, keeping the rectangle
      expect_blit_as_rows(g, o, what + ", turn " + std::to_string(turn));
    }
  }
}

// What each blit finds of its cel is kept on the object and found again with a few
// compares; every change that can make it stale leaves the next blit drawing the cel's
// rows as they are.
TEST_F(CelBlit, AnObjectsCelIsDrawnAsItIsAfterWhatChangesIt) {
  const std::vector<uint8_t> walker =
      view_resource({striped_cel(7, 9, 1, 0x80), striped_cel(7, 9, 4, 0x80),
                     striped_cel(5, 9, 7, 0x80), striped_cel(7, 6, 9, 0x80),
                     striped_cel(7, 9, 12, 0x80)},
                    {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}});
  // Loop 2's cel has its header in loop 0's cel's first row and its rows in the rest: a
  // turn of loop 0's cel, which fits in place, writes over both.
  const std::vector<uint8_t> overlapping = {
      0, 0, 3, 0, 0, 11, 0, 14, 0, 17, 0,  // three loops at 11, 14 and 17
      1, 9, 0,                             // loop 0: its cel at 20
      1, 6, 0,                             // loop 1: the same cel
      1, 6, 0,                             // loop 2: a cel at 23, in the rows of that one
      4, 2, 0x80, 0x12, 0x13, 0, 0x31, 0x23, 0};
  // Forty cels of 255 x 200: their images pass what a view may keep, so drawing them all
  // lets the first ones go.
  std::vector<CelSpec> large(40, CelSpec{255, 200, 0, {}});
  for (size_t i = 0; i < large.size(); ++i)
    large[i].rows.assign(200, {uint8_t((1 + i % 14) << 4 | 15)});
  std::vector<std::vector<int>> large_loops(1);
  for (int i = 0; i < 40; ++i) large_loops[0].push_back(i);
  const std::vector<uint8_t> large_view = view_resource(large, large_loops);

  struct Case {
    const char* what;
    const std::vector<uint8_t>& view;
    uint8_t loop_a, loop_b;  // a is drawn and checked, b shares its view
    std::function<void(AnimObj& a, AnimObj& b)> change;
  };
  const std::vector<uint8_t> recoloured =
      view_resource({striped_cel(7, 9, 6, 0x80)}, {{0}, {0}});
  const Case cases[] = {
      {"the view discarded, another loaded in its place", walker, 0, 1,
       [&](AnimObj& a, AnimObj&) {
         view_discard(g, 1);
         add_view(1, recoloured);
         obj_set_view(g, a, 1);
       }},
      {"the object's next cel", walker, 0, 1,
       [&](AnimObj& a, AnimObj&) { obj_set_cel(g, a, uint8_t((a.c_cur + 1) % 5)); }},
      {"the cel four on, remembered in the same place", walker, 0, 1,
       [&](AnimObj& a, AnimObj&) { obj_set_cel(g, a, uint8_t((a.c_cur + 4) % 5)); }},
      {"the mirror loop", walker, 0, 1,
       [&](AnimObj& a, AnimObj&) { obj_set_loop(g, a, uint8_t(a.l_cur ^ 1)); }},
      {"the shared cel turned by another object", walker, 0, 1,
       [&](AnimObj&, AnimObj& b) { cel_blit(g, b); }},
      {"the cel's rows written over by another cel's turn", overlapping, 2, 1,
       [&](AnimObj&, AnimObj& b) {
         obj_set_loop(g, b, uint8_t(b.l_cur ^ 1));
         cel_blit(g, b);
       }},
      {"the view's images let go", large_view, 0, 0,
       [&](AnimObj&, AnimObj& b) {
         for (uint8_t c = 1; c < 40; ++c) {
           obj_set_cel(g, b, c);
           cel_blit(g, b);
         }
       }},
  };
  std::mt19937 rng(5);
  for (const Case& c : cases) {
    views_free(g);
    objs_init(g, 16);
    add_view(1, c.view);
    AnimObj& a = setup_obj(1, 1, 50, 90);
    AnimObj& b = setup_obj(2, 1, 90, 120);
    obj_set_loop(g, a, c.loop_a);
    obj_set_loop(g, b, c.loop_b);
    for (int round = 0; round < 3; ++round) {
      random_picture(rng, g.pic);
      a.pri = uint8_t(rng() % 16);
      expect_blit_as_rows(g, a, std::string(c.what) + ", before");
      c.change(a, b);
      random_picture(rng, g.pic);
      expect_blit_as_rows(g, a, std::string(c.what) + ", round " + std::to_string(round));
      expect_blit_as_rows(g, a, std::string(c.what) + ", again");
    }
  }
}
}  // namespace

namespace {
// An object's blit turns a shared mirrored cel as turning the cel alone does, byte for
// byte, whatever its blits found of the cel before the first turn: here its first blit
// faces the cel's own way, and then its loop number changes without the loop being
// selected again (as a restored game's objects do).
TEST_F(CelBlit, ABlitTurnsACelAsTurningItAloneDoes) {
  // Rows that keep their length mirrored, so that each turn writes them in place.
  CelSpec cel{4, 3, 0x80, {{0x12, 0x13}, {0x31, 0x23}, {0x24, 0x42}}};
  const std::vector<uint8_t> bytes = view_resource({cel, solid_cel(3, 2, 4)}, {{0}, {0}, {1}});
  ViewEntry* drawn = add_view(1, bytes);
  ViewEntry* alone = add_view(2, bytes);
  AnimObj& o = setup_obj(1, 1, 50, 90);
  const ViewRef turned = loop_cel(view_loop(*alone, 0), 0);
  for (int turn = 0; turn < 5; ++turn) {
    o.l_cur = uint8_t(turn % 2);
    cel_blit(g, o);
    cel_orient(turned, uint8_t(turn % 2));
    ASSERT_EQ(drawn->data, alone->data) << "turn " << turn;
    const std::span<const uint8_t> a = cel_rows(o.c), b = cel_rows(turned);
    ASSERT_EQ(Bytes(a.begin(), a.end()), Bytes(b.begin(), b.end())) << "turn " << turn;
  }
}
}  // namespace
