// The cel blit: an object's cel into pic_buf behind or in front of the picture's bands.
#include <algorithm>
#include <cstring>

#include "core/game.h"
#include "view/view.h"

namespace {
// The priority a control pixel at (x, y) stands for: the first band straight below it.
uint8_t band_below(const Game& g, int x, int y) {
  if (y >= kPicLastRow) return 0;
  uint8_t q = 0;
  do {
    ++y;
    q = g.pic.buf[size_t(y * kPicWidth + x)] & 0xF0;
  } while (q <= 0x20 && y < kPicLastRow);
  return q;
}

constexpr uint64_t kBytes01 = 0x0101010101010101ULL;
constexpr uint64_t kBytes80 = kBytes01 * 0x80;

// One cel pixel `c` (a colour) over picture pixel px: band pixels (priority 3 and up) take it
// when they are no higher than p; control pixels keep their control value and take it
// when the first band below them is no higher. False when the pixel was behind.
bool pixel_draw(const Game& g, uint8_t& px, int x, int y, uint8_t c, uint8_t p) {
  const uint8_t q = px & 0xF0;
  if (q > 0x20) {
    if (q > p) return false;  // behind the scenery
    px = uint8_t(p | c);
  } else {
    if (band_below(g, x, y) > p) return false;
    px = uint8_t(q | c);
  }
  return true;
}

// The control pixels (priority 0 to 2) of the eight picture pixels at row + x that lie
// under opaque cel pixels, drawn one by one. They are rare, so kept out of the rows' loop.
[[gnu::noinline]] bool control_draw(const Game& g, uint8_t* row, int x, int y,
                                    const uint8_t* cel, uint8_t p) {
  bool drawn = false;
  for (int i = 0; i < 8; ++i)
    if (cel[i] != kCelClear && (row[x + i] & 0xF0) <= 0x20)
      drawn |= pixel_draw(g, row[x + i], x + i, y, cel[i], p);
  return drawn;
}

// What the eight-pixel draw needs of the object's priority p, worked out once a blit.
struct Priority {
  uint8_t p;
  uint64_t bits;    // p in every byte: the priority the drawn pixels take
  uint64_t behind;  // added to a byte's priority (0 to 15), sets its high bit when over p
  explicit Priority(uint8_t pri)
      : p(pri), bits(kBytes01 * pri), behind(kBytes01 * uint64_t(0x7F - (pri >> 4))) {}
};

// Eight pixels at once from picture column x of row `row` (all eight in the picture): the
// band pixels in front take the cel's colours in one word; control pixels, rare, one by one.
[[gnu::always_inline]] inline bool chunk_draw(const Game& g, uint8_t* row, int x, int y,
                                              const uint8_t* cel, const Priority& pri) {
  uint64_t c = 0, d = 0;
  std::memcpy(&c, cel, 8);
  const uint64_t opaque = ~c & kBytes80;
  if (opaque == 0) return false;
  std::memcpy(&d, row + x, 8);
  const uint64_t band = (d >> 4) & (kBytes01 * 0x0F);  // each byte's priority, 0 to 15
  const uint64_t banded = (band + kBytes01 * 0x7D) & kBytes80;  // 3 and up
  const uint64_t behind = (band + pri.behind) & kBytes80;       // over p
  const uint64_t put = banded & ~behind & opaque;
  bool drawn = put != 0;
  if (drawn) {
    const uint64_t mask = (put >> 7) * 0xFF;
    d = (d & ~mask) | ((c | pri.bits) & mask);
    std::memcpy(row + x, &d, 8);
  }
  if ((~banded & opaque) != 0) drawn |= control_draw(g, row, x, y, cel, pri.p);
  return drawn;
}

// Two rows' eight-pixel words side by side, worked on at once where the processor has
// 16-byte registers (and as two words where it has not).
using WordPair = uint64_t __attribute__((vector_size(16)));

WordPair pair_load(const uint8_t* first, const uint8_t* second) {
  uint8_t both[16];
  std::memcpy(both, first, 8);
  std::memcpy(both + 8, second, 8);
  WordPair v;
  std::memcpy(&v, both, 16);
  return v;
}

bool pair_any(WordPair v) { return (v[0] | v[1]) != 0; }

// The same sixteen bytes as signed bytes, which compare byte by byte into masks.
using BytePair = int8_t __attribute__((vector_size(16)));

// The band pixels of chunk_draw in two rows at once, rows at row and row + kPicWidth. The
// band pixels drawn are added to `put_all`, and the opaque cel pixels over control pixels
// to `control_all`: those are drawn once every pair is (see narrow_blit).
[[gnu::always_inline]] inline void pair_draw(uint8_t* row, int x, const uint8_t* cel, int stride,
                                             const Priority& pri, WordPair& put_all,
                                             WordPair& control_all) {
  const BytePair c = BytePair(pair_load(cel, cel + stride));
  const BytePair d = BytePair(pair_load(row + x, row + kPicWidth + x));
  const WordPair low = {kBytes01 * 0x0F, kBytes01 * 0x0F};
  const BytePair band = BytePair((WordPair(d) >> 4) & low);  // each byte's priority, 0 to 15
  const BytePair opaque = c > -1;  // kCelClear has the sign bit
  const BytePair banded = band > 2;
  const BytePair put = banded & (band < int8_t((pri.p >> 4) + 1)) & opaque;
  const WordPair drawn_words = WordPair(d ^ ((d ^ (c | BytePair(WordPair{pri.bits, pri.bits}))) & put));
  const uint64_t upper = drawn_words[0], lower = drawn_words[1];
  std::memcpy(row + x, &upper, 8);
  std::memcpy(row + kPicWidth + x, &lower, 8);
  put_all |= WordPair(put);
  control_all |= WordPair(~banded & opaque);
}

// A cel eight columns wide or narrower, wholly inside the picture's columns: rows
// [r_first, r_last) of the image at picture rows top + r, one word a row, two rows at a
// time. The control pixels come after all the band pixels: a control pixel looks for the
// first band below it, which drawing may have reached, but a band pixel drawn over takes
// the object's priority where the band's own was no higher than it, so the look below
// gives the same answer after as before. Returns whether any pixel was drawn.
bool narrow_blit(const Game& g, uint8_t* buf, int ox, int top, const uint8_t* px, int stride,
                 int r_first, int r_last, const Priority& pri) {
  uint8_t* const first_row = buf + (top + r_first) * kPicWidth;
  const uint8_t* const first_cel = px + r_first * stride;
  uint8_t* row = first_row;
  const uint8_t* cel = first_cel;
  int r = r_first;
  WordPair put_all = {}, control_all = {};
  for (; r + 1 < r_last; r += 2, row += 2 * kPicWidth, cel += 2 * stride)
    pair_draw(row, ox, cel, stride, pri, put_all, control_all);
  bool any = pair_any(put_all);
  if (pair_any(control_all)) {
    for (int i = r_first; i < r; ++i)
      any |= control_draw(g, first_row + (i - r_first) * kPicWidth, ox, top + i,
                          first_cel + (i - r_first) * stride, pri.p);
  }
  if (r < r_last) any |= chunk_draw(g, row, ox, top + r, cel, pri);
  return any;
}

// The ego's flag of being hidden: set when no pixel of its cel was drawn.
void cel_shown(Game& g, const AnimObj& o, bool any) {
  if (o.num == 0) g.state.flags[kFlagEgoHidden] = any ? 0 : 1;
}
}  // namespace

void cel_blit(Game& g, AnimObj& o) {
  if (!o.c) return;
  // The rectangle is the one the object's entry saved (xs by ys, read from this cel's
  // header when it was selected). Pixels outside it or the picture are dropped, so
  // erasing restores everything the blit changed.
  const int w = o.xs, h = o.ys;
  const CelImage* img = cel_face_image(o);
  // An image of another size would be read past its rows: it is never drawn.
  if (img == nullptr || img->w != w || img->h != h) return cel_shown(g, o, false);
  const uint8_t p = uint8_t(o.pri << 4);
  const Priority pri(p);
  bool any = false;
  // Everything the rows need, in locals: the blit's byte stores may alias any memory, so
  // the compiler would read fields again after each one.
  const int ox = o.x, top = o.y - h + 1, stride = img->stride;
  const uint8_t* px = img->px.data();
  uint8_t* buf = g.pic.buf.data();
  // The picture columns the rectangle may draw in: [ox, ox + w) cut to the picture.
  const int left = std::max(ox, 0), right = std::min(ox + w, kPicWidth);
  // Of them, those that eight-pixel words may start at (the word stays in the picture).
  const int word_end = std::min(right, kPicWidth - 7);
  const int r_first = std::max(0, -top), r_last = std::min(h, kPicHeight - top);
  if (w <= 8 && ox >= 0 && ox <= kPicWidth - 8) {
    // A narrow cel (a figure) inside the picture: one word a row, the row's place stepped.
    return cel_shown(g, o, narrow_blit(g, buf, ox, top, px, stride, r_first, r_last, pri));
  }
  for (int r = r_first; r < r_last && left < right; ++r) {
    const int y = top + r;
    uint8_t* row = buf + y * kPicWidth;
    // Picture column x shows cel column x - ox; the image's rows are padded with clear
    // pixels, so eight at a time may read past the rectangle's right edge.
    const uint8_t* cel = px + r * stride;
    int x = left;
    for (; x < word_end; x += 8) any |= chunk_draw(g, row, x, y, cel + (x - ox), pri);
    for (; x < right; ++x)
      if (cel[x - ox] != kCelClear) any |= pixel_draw(g, row[x], x, y, cel[x - ox], p);
  }
  cel_shown(g, o, any);
}
