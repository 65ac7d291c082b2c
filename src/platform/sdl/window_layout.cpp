// Where the 320x200 image lies in the window, and the scaled copy of a changed rectangle.
#include "platform/sdl/window_layout.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include "platform/platform.h"

namespace {
constexpr int kDefaultScale = 2;  // when the display's size is not known
}  // namespace

int image_height(int scale, bool aspect) { return image_row_top(kSurfaceHeight, scale, aspect); }

// Multiplying before the truncating division spreads the extra rows evenly: at scale 1 with
// aspect, rows 0 to 5 start at 0, 1, 2, 3, 4 and 6, so row 4 is two rows tall.
int image_row_top(int y, int scale, bool aspect) { return aspect ? y * scale * 6 / 5 : y * scale; }

// Tries scales from the largest down, so the first that fits both ways wins: 1920x1080 with aspect
// gives 4, since 5 would need 1200 rows.
int scale_fitting(int w, int h, bool aspect) {
  for (int s = kScaleMax; s >= 1; --s)
    if (kSurfaceWidth * s <= w && image_height(s, aspect) <= h) return s;
  return 0;
}

WindowLayout window_layout(const WindowOptions& o, int display_w, int display_h) {
  WindowLayout l;
  l.aspect = o.aspect;
  const bool known = display_w > 0 && display_h > 0;
  const int fitting = known ? scale_fitting(display_w, display_h, o.aspect) : kDefaultScale;
  if (o.fullscreen) {
    l.scale = std::max(fitting, 1);
  } else {
    l.scale = o.scale >= 1 ? std::min(o.scale, kScaleMax) : std::max(fitting, 1);
  }
  l.width = kSurfaceWidth * l.scale;
  l.height = image_height(l.scale, l.aspect);
  return l;
}

namespace {
// The scaled copy for either depth of window pixel: `put(word)` gives the window's pixel.
template <class Pixel, class Put>
PixelRect scale_into(const uint16_t* src, int src_pitch, Pixel* dst, int dst_pitch,
                     const WindowLayout& l, PixelRect r, Put put) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, kSurfaceWidth), y1 = std::min(r.y + r.h, kSurfaceHeight);
  if (x1 <= x0 || y1 <= y0) return {};
  const int s = l.scale;
  const int out_x = x0 * s, out_w = (x1 - x0) * s;
  for (int y = y0; y < y1; ++y) {
    const int top = image_row_top(y, s, l.aspect);
    const int rows = image_row_top(y + 1, s, l.aspect) - image_row_top(y, s, l.aspect);
    Pixel* line = dst + std::ptrdiff_t(top) * dst_pitch + out_x;
    const uint16_t* in = src + std::ptrdiff_t(y) * src_pitch;
    for (int x = x0; x < x1; ++x) std::fill_n(line + (x - x0) * s, s, put(in[x]));
    for (int k = 1; k < rows; ++k)  // the other rows of this one repeat its first
      std::memcpy(line + std::ptrdiff_t(k) * dst_pitch, line, size_t(out_w) * sizeof(Pixel));
  }
  const int top = image_row_top(y0, s, l.aspect);
  return {out_x, top, out_w, image_row_top(y1, s, l.aspect) - top};
}
}  // namespace

PixelRect image_scale(const uint16_t* src, int src_pitch, uint16_t* dst, int dst_pitch,
                      const WindowLayout& l, PixelRect r) {
  return scale_into(src, src_pitch, dst, dst_pitch, l, r, [](uint16_t w) { return w; });
}

uint32_t rgb565_to_32(uint16_t word, const Rgb32Format& f) {
  const uint32_t r5 = word >> 11, g6 = (word >> 5) & 0x3F, b5 = word & 0x1F;
  const uint32_t r = (r5 << 3) | (r5 >> 2), g = (g6 << 2) | (g6 >> 4), b = (b5 << 3) | (b5 >> 2);
  return r << f.r_shift | g << f.g_shift | b << f.b_shift;
}

PixelRect image_scale(const uint16_t* src, int src_pitch, uint32_t* dst, int dst_pitch,
                      const WindowLayout& l, PixelRect r, const Rgb32Format& f) {
  // The image holds at most the game's 16 colours: the last word's pixel is kept.
  uint16_t last = 0;
  uint32_t last_pixel = rgb565_to_32(0, f);
  return scale_into(src, src_pitch, dst, dst_pitch, l, r, [&](uint16_t w) {
    if (w != last) {
      last = w;
      last_pixel = rgb565_to_32(w, f);
    }
    return last_pixel;
  });
}
