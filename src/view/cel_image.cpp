// Cels decoded into pixels once, so that the blit reads a plain row of bytes instead of
// the runs, and kept for as long as the cel's rows stay the same.
#include <algorithm>
#include <cstring>

#include "view/view.h"

namespace {
bool image_matches(const CelImage& img, std::span<const uint8_t> rows, int w, int h, uint8_t t) {
  return img.w == w && img.h == h && img.t == t && rows_start_with(rows, img.from, img.whole);
}

// Decodes as the runs are drawn: a run of the transparent colour draws nothing, pixels
// past the width are dropped, rows past the end of the data are empty.
void image_decode(CelImage& img, std::span<const uint8_t> rows, int w, int h, uint8_t t) {
  const size_t used = rows_length(rows, h);
  img.whole = rows_complete(rows, h);
  img.from.assign(rows.begin(), rows.begin() + ptrdiff_t(used));
  img.w = w;
  img.h = h;
  img.t = t;
  img.stride = (w + 15) / 8 * 8;
  img.px.assign(size_t(img.stride) * size_t(h), kCelClear);
  size_t pos = 0;
  for (int r = 0; r < h && pos < rows.size(); ++r) {
    uint8_t* out = &img.px[size_t(r) * size_t(img.stride)];
    int col = 0;
    for (; pos < rows.size() && rows[pos] != 0; ++pos) {
      const uint8_t colour = rows[pos] >> 4;
      const int n = rows[pos] & 0x0F;
      if (colour != t && col < w) std::fill(out + col, out + std::min(col + n, w), colour);
      col += n;
    }
    ++pos;  // the row's end byte
  }
}
}  // namespace

const CelImage* cel_image(ViewRef cel, std::span<const uint8_t> rows, int w, int h, uint8_t t) {
  if (!cel || w <= 0 || h <= 0) return nullptr;
  ViewEntry& v = *cel.view;
  if (auto it = v.cel_images.find(cel.off); it != v.cel_images.end())
    for (const CelImage& img : it->second.kept)
      if (image_matches(img, rows, w, h, t)) return &img;
  // A damaged game may draw ever more cels, and up to 255 x 255 each: past the limit the
  // view's images are all let go, and made again as they are drawn.
  const size_t bytes = size_t(w + 16) * size_t(h) + rows_length(rows, h);
  if (v.cel_image_bytes + bytes > kCelImageBytesMax) {
    v.cel_images.clear();
    v.cel_image_bytes = 0;
  }
  v.cel_image_bytes += bytes;
  ++v.image_changes;
  CelImages& images = v.cel_images[cel.off];
  CelImage* slot = nullptr;
  if (images.kept.size() < kCelFlipsKept) {
    slot = &images.kept.emplace_back();
  } else {
    slot = &images.kept[images.next];
    images.next = uint8_t((images.next + 1) % kCelFlipsKept);
  }
  image_decode(*slot, rows, w, h, t);
  return slot;
}

namespace {
// The image kept with flip store.current, whose `to` the cel's present rows are, when it
// stands: the view's images did not change since, and it is asked at the cel's own size.
[[gnu::always_inline]] inline const CelImage* flip_image_kept(const ViewEntry& v, CelHeader hd,
                                                              const CelRows& store, int w, int h,
                                                              uint8_t t) {
  const CelFlip& f = store.flips[size_t(store.current)];
  const bool own_size = w == hd.w && h == hd.h && f.to_whole;
  if (own_size && f.image != nullptr && f.image_stamp == v.image_changes && f.image->t == t &&
      f.image->w == w && f.image->h == h)  // the header of a damaged view may say otherwise later
    return f.image;
  return nullptr;
}

// The image of the cel's present rows when they are the `to` of flip store.current: the
// one kept with the flip, or found and kept with it. Rows cut short are decoded with what
// follows them.
[[gnu::noinline]] const CelImage* flip_image(ViewRef cel, CelHeader hd, CelRows& store, int w,
                                             int h, uint8_t t) {
  ViewEntry& v = *cel.view;
  if (const CelImage* kept = flip_image_kept(v, hd, store, w, h, t)) return kept;
  CelFlip& f = store.flips[size_t(store.current)];
  const bool own_size = w == hd.w && h == hd.h && f.to_whole;
  // The rows as cel_rows gives them, from the entry already found.
  std::span<const uint8_t> rows = f.to;
  if (!store.moved) {
    const uint64_t start = uint64_t(cel.off) + 3;
    rows = start < v.data.size() ? std::span<const uint8_t>(v.data).subspan(size_t(start))
                                 : std::span<const uint8_t>{};
  }
  const CelImage* img = cel_image(cel, rows, w, h, t);
  if (own_size) {
    f.image = img;
    f.image_stamp = v.image_changes;
  }
  return img;
}
}  // namespace

const CelImage* cel_image_now(ViewRef cel, int w, int h, uint8_t t) {
  if (!cel) return nullptr;
  ViewEntry& v = *cel.view;
  CelRows* store = nullptr;
  if (!v.cel_rows.empty())
    if (auto it = v.cel_rows.find(cel.off); it != v.cel_rows.end()) store = &it->second;
  if (store == nullptr || store->current < 0) return cel_image(cel, cel_rows(cel), w, h, t);
  return flip_image(cel, cel_header(cel), *store, w, h, t);
}

const CelImage* cel_face_image(AnimObj& o) {
  if (!o.c) return nullptr;
  ViewEntry& v = *o.c.view;
  const uint32_t off = o.c.off;
  const int w = o.xs, h = o.ys;
  if (size_t(off) + 2 >= v.data.size()) return cel_image_now(o.c, w, h, 0);  // no header
  CelMemo& m = o.memos[o.c_cur % kCelMemos];
  if (m.serial != v.serial || m.off != off) m = CelMemo{v.serial, off};
  const CelHeader hd{v.data[off], v.data[off + 1], v.data[off + 2]};
  const uint8_t t = hd.attr & 0x0F;
  // cel_orient, with the cel's record of rows found once; a turn made before is taken
  // again in line. A record found before the cel's first turn (one the view's load made)
  // has not measured the room the rows have: cel_rows_record measures it.
  if ((hd.attr & 0x80) && ((hd.attr >> 4) & 7) != o.l_cur) {
    if (m.rows == nullptr || !m.rows->sized) m.rows = &cel_rows_record(o.c, hd.h);
    cel_turn(o.c, hd, o.l_cur, *m.rows);
  }
  // The image found last time stands while nothing it came from changed: no image was made
  // or let go, nothing of the view was written (so no cel was turned and no record of rows
  // was made) and the size asked is the same.
  if (m.image != nullptr && m.image_stamp == v.image_changes && m.data_stamp == v.data_changes &&
      m.image->w == w && m.image->h == h && m.image->t == t)
    return m.image;
  // cel_image_now, with the cel's record of rows found once.
  if (m.rows == nullptr && !v.cel_rows.empty())
    if (auto it = v.cel_rows.find(off); it != v.cel_rows.end()) m.rows = &it->second;
  if (m.rows != nullptr && m.rows->current >= 0) {
    if (const CelImage* kept = flip_image_kept(v, hd, *m.rows, w, h, t)) return kept;
    return flip_image(o.c, hd, *m.rows, w, h, t);
  }
  const CelImage* img = cel_image(o.c, cel_rows(o.c), w, h, t);
  m.image = img;
  m.image_stamp = v.image_changes;
  m.data_stamp = v.data_changes;
  return img;
}

void view_prepare(ViewEntry& v) {
  // What a damaged view of thousands of large cels may ask is cut short: the cels past the
  // limit are decoded when they are first drawn.
  size_t work = 0;
  for (uint8_t l = 0; l < view_loop_count(v); ++l) {
    const ViewRef loop = view_loop(v, l);
    for (uint8_t c = 0; c < loop_cel_count(loop); ++c) {
      const ViewRef cel = loop_cel(loop, c);
      if (v.cel_images.count(cel.off) != 0) continue;  // a cel that two loops share
      const CelHeader hd = cel_header(cel);
      const uint8_t t = hd.attr & 0x0F;
      std::span<const uint8_t> rows = cel_rows(cel);
      const size_t one = size_t(hd.w + 16) * size_t(hd.h) + rows_length(rows, hd.h);
      work += (hd.attr & 0x80) ? 5 * one : one;  // a mirrored cel: four flips, their images
      if (work > kCelImageBytesMax) return;
      if (!cel_image(cel, rows, hd.w, hd.h, t) || !(hd.attr & 0x80)) continue;
      // A mirrored cel turns back and forth between the same two rows after its first two
      // flips, so four flips are all it ever needs: they and their images are made now.
      std::vector<uint8_t> flipped(rows.begin(), rows.begin() + ptrdiff_t(rows_length(rows, hd.h)));
      for (size_t turn = 0; turn < kCelFlipsKept; ++turn) {
        flipped = cel_flip_prepare(cel, flipped, hd.h, hd.w, t);
        cel_image(cel, flipped, hd.w, hd.h, t);
      }
    }
  }
}
