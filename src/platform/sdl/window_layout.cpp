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
    // A requested scale is capped at kScaleMax but not at the display's size; zero or less picks
    // the fitting one.
    l.scale = o.scale >= 1 ? std::min(o.scale, kScaleMax) : std::max(fitting, 1);
  }
  l.width = kSurfaceWidth * l.scale;
  l.height = image_height(l.scale, l.aspect);
  if (o.fullscreen && known) {
    // The margins need the image's size, so they come before width and height are overwritten:
    // 1280x960 on 1920x1080 gives left 320, top 60.
    l.left = (display_w - l.width) / 2;
    l.top = (display_h - l.height) / 2;
    l.width = display_w;
    l.height = display_h;
  }
  return l;
}

PixelRect image_scale(const uint16_t* src, int src_pitch, uint16_t* dst, int dst_pitch,
                      const WindowLayout& l, PixelRect r) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, kSurfaceWidth), y1 = std::min(r.y + r.h, kSurfaceHeight);
  if (x1 <= x0 || y1 <= y0) return {};
  const int s = l.scale;
  const int out_x = l.left + x0 * s, out_w = (x1 - x0) * s;
  for (int y = y0; y < y1; ++y) {
    const int top = l.top + image_row_top(y, s, l.aspect);
    // Taking the height from the next row's top leaves no gap or overlap between rows, and a
    // partial copy lands exactly where a full one would.
    const int rows = image_row_top(y + 1, s, l.aspect) - image_row_top(y, s, l.aspect);
    uint16_t* line = dst + std::ptrdiff_t(top) * dst_pitch + out_x;
    const uint16_t* in = src + std::ptrdiff_t(y) * src_pitch;
    for (int x = x0; x < x1; ++x) std::fill_n(line + (x - x0) * s, s, in[x]);
    for (int k = 1; k < rows; ++k)  // the other rows of this one repeat its first
      std::memcpy(line + std::ptrdiff_t(k) * dst_pitch, line, size_t(out_w) * sizeof(uint16_t));
  }
  const int top = l.top + image_row_top(y0, s, l.aspect);
  return {out_x, top, out_w, l.top + image_row_top(y1, s, l.aspect) - top};
}
