// Copies of the whole displayed screen, for the effects that must leave it as it was.
#include <algorithm>

#include "core/game.h"
#include "screen/screen.h"
#include "screen/surface_access.h"

// An effect takes one snapshot, draws moved or partial copies from it, and restores the screen
// with offset (0, 0). Both put functions check for a full-screen image size, so the empty result
// of a failed snapshot draws nothing.
ScreenImage surface_snapshot(Game& g) {
  SurfaceWrite w(g);
  if (!w.ok()) return {};  // an empty image: nothing can be put back
  ScreenImage img(size_t(kScreenWidth) * kScreenHeight, 0);
  for (int y = 0; y < kScreenHeight; ++y)
    std::copy(w.row(y), w.row(y) + kScreenWidth, img.begin() + long(y) * kScreenWidth);
  return img;  // nothing was written: no update
}

void surface_put(Game& g, const ScreenImage& img, int dx, int dy) {
  if (img.size() != size_t(kScreenWidth) * kScreenHeight) return;
  SurfaceWrite w(g);
  if (!w.ok()) return;
  for (int y = 0; y < kScreenHeight; ++y) {
    uint16_t* dst = w.row(y);
    // Works back from target to source: with dx = 4, screen column 10 takes image column 6, while
    // columns 0 to 3 have no source and turn black.
    const int sy = y - dy;
    for (int x = 0; x < kScreenWidth; ++x) {
      const int sx = x - dx;
      const bool inside = sx >= 0 && sx < kScreenWidth && sy >= 0 && sy < kScreenHeight;
      dst[x] = inside ? img[size_t(sy) * kScreenWidth + size_t(sx)] : 0;
    }
  }
  w.finish(0, 0, kScreenWidth, kScreenHeight);
}

void surface_part_put(Game& g, const ScreenImage& img, int x0, int y0, int x1, int y1) {
  // Clipped before any iterator is formed: x0 = -5, x1 = 10 becomes columns 0 to 9.
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, kScreenWidth), y1 = std::min(y1, kScreenHeight);
  if (x1 <= x0 || y1 <= y0 || img.size() != size_t(kScreenWidth) * kScreenHeight) return;
  SurfaceWrite w(g);
  if (!w.ok()) return;
  for (int y = y0; y < y1; ++y) {
    const auto src = img.begin() + long(y) * kScreenWidth;
    std::copy(src + x0, src + x1, w.row(y) + x0);
  }
  w.finish(x0, y0, x1 - x0, y1 - y0);
}
