// What the X server shows of the SDL window, and the pointer over it, for the window tests.
#include "platform/x_screen.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
// The window SDL draws into (a child of the top-level window it made).
bool sdl_window(Display*& display, Window& window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) <= 0) return false;
  display = XOpenDisplay(nullptr);  // a connection of our own, as another client would see it
  window = info.info.x11.window;
  return display != nullptr;
}

// Cuts a channel of an X pixel to `bits` bits.
unsigned channel(unsigned long pixel, unsigned long mask, int bits) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!(mask & 1)) mask >>= 1, ++shift;
  int width = 0;
  for (unsigned long m = mask; m & 1; m >>= 1) ++width;
  unsigned value = unsigned((pixel >> shift) & mask);
  return width >= bits ? value >> (width - bits) : value << (bits - width);
}
}  // namespace

std::vector<uint16_t> x_window_pixels(int w, int h) {
  Display* display = nullptr;
  Window window = 0;
  if (!sdl_window(display, window)) return {};
  std::vector<uint16_t> out;
  if (XImage* image = XGetImage(display, window, 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap)) {
    out.reserve(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        unsigned long p = XGetPixel(image, x, y);
        out.push_back(uint16_t(channel(p, image->red_mask, 5) << 11 |
                               channel(p, image->green_mask, 6) << 5 |
                               channel(p, image->blue_mask, 5)));
      }
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return out;
}

bool x_pointer_move(int x, int y) {
  Display* display = nullptr;
  Window window = 0;
  if (!sdl_window(display, window)) return false;
  XWarpPointer(display, 0, window, 0, 0, 0, 0, x, y);
  XSync(display, False);
  XCloseDisplay(display);
  return true;
}
