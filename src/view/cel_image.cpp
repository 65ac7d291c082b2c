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

const CelImage* cel_image_now(ViewRef cel, int w, int h, uint8_t t) {
  if (!cel) return nullptr;
  ViewEntry& v = *cel.view;
  CelRows* store = nullptr;
  if (!v.cel_rows.empty())
    if (auto it = v.cel_rows.find(cel.off); it != v.cel_rows.end()) store = &it->second;
  if (store == nullptr || store->current < 0) return cel_image(cel, cel_rows(cel), w, h, t);
  // The rows are the `to` of a flip: its image, kept with it, unless the images changed
  // since or another size is asked. Rows cut short are decoded with what follows them.
  CelFlip& f = store->flips[size_t(store->current)];
  const CelHeader hd = cel_header(cel);
  const bool own_size = w == hd.w && h == hd.h && f.to_whole;
  if (own_size && f.image != nullptr && f.image_stamp == v.image_changes && f.image->t == t &&
      f.image->w == w && f.image->h == h)  // the header of a damaged view may say otherwise later
    return f.image;
  // The rows as cel_rows gives them, from the entry already found.
  std::span<const uint8_t> rows = store->rows;
  if (!store->moved) {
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
