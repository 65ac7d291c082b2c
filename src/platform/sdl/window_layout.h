// How the 320x200 image fills the window: the scale and the 4:3 row pattern.
// Plain arithmetic and pixel copies, free of SDL, so that tests can check them exactly.
#pragma once
#include <cstdint>

inline constexpr int kScaleMax = 8;

struct WindowOptions {
  int scale = 0;           // 1 to kScaleMax; 0: the largest that fits the display
  bool aspect = true;      // each row 1.2 times as tall, for the 4:3 picture
  bool fullscreen = false;
};

struct WindowLayout {
  int scale = 1;
  bool aspect = false;
  int width = 0, height = 0;  // of the window, which is the scaled image
};

// The image's height at `scale`: 200 rows each `scale` times as tall, 6/5 of that with aspect.
int image_height(int scale, bool aspect);
// The first window row (counted from the image's top) of surface row y, 0 <= y <= 200: with
// aspect every 5 rows become 6 whole rows at scale 1, by one fixed pattern.
int image_row_top(int y, int scale, bool aspect);

// The largest scale whose image fits w x h (at most kScaleMax), or 0 when none fits.
int scale_fitting(int w, int h, bool aspect);

// The layout of a window for `o` on a display of display_w x display_h (0 x 0 when it is
// not known): a window as large as the image; in fullscreen the image at the largest scale
// that fits, which SDL centres on the screen with black around it.
WindowLayout window_layout(const WindowOptions& o, int display_w, int display_h);

// Copies the surface rectangle (x, y, w, h) of `src` (pitch in 16-bit words), clipped to
// 320x200, into `dst` (pitch in 16-bit words) scaled as `l` says, every pixel a solid
// block. Returns the rectangle written in window coordinates (w or h 0 when nothing was).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};
PixelRect image_scale(const uint16_t* src, int src_pitch, uint16_t* dst, int dst_pitch,
                      const WindowLayout& l, PixelRect r);

// Where the 8-bit red, green and blue of a 32-bit display's pixel lie.
struct Rgb32Format {
  int r_shift = 16, g_shift = 8, b_shift = 0;
};
// A 32-bit pixel of the RGB565 word, each component widened to 8 bits (its high bits
// repeated below it, so that white stays white).
uint32_t rgb565_to_32(uint16_t word, const Rgb32Format& f);
// image_scale into a 32-bit display (pitch in 32-bit words), each pixel converted once.
PixelRect image_scale(const uint16_t* src, int src_pitch, uint32_t* dst, int dst_pitch,
                      const WindowLayout& l, PixelRect r, const Rgb32Format& f);
