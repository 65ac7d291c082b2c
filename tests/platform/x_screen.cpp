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

// The w x h pixels of `drawable` from (x, y) as RGB565 words; empty when they cannot be read.
std::vector<uint16_t> pixels_read(Display* display, Drawable drawable, int x, int y, int w, int h) {
  std::vector<uint16_t> out;
  if (XImage* image = XGetImage(display, drawable, x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap)) {
    out.reserve(size_t(w) * size_t(h));
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col) {
        unsigned long p = XGetPixel(image, col, row);
        out.push_back(uint16_t(channel(p, image->red_mask, 5) << 11 |
                               channel(p, image->green_mask, 6) << 5 |
                               channel(p, image->blue_mask, 5)));
      }
    XDestroyImage(image);
  }
  return out;
}

// While it lives, an X error (another program's window gone between two requests, say) makes
// the request fail instead of ending the test program.
struct XErrorsIgnored {
  XErrorsIgnored() : before(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; })) {}
  ~XErrorsIgnored() { XSetErrorHandler(before); }
  XErrorsIgnored(const XErrorsIgnored&) = delete;
  XErrorsIgnored& operator=(const XErrorsIgnored&) = delete;
  int (*before)(Display*, XErrorEvent*);
};

// Does `w` have a name that begins with `title`?
bool named(Display* display, Window w, const std::string& title) {
  char* name = nullptr;
  if (XFetchName(display, w, &name) == 0 || name == nullptr) return false;
  const bool match = std::string(name).rfind(title, 0) == 0;
  XFree(name);
  return match;
}
}  // namespace

std::vector<uint16_t> x_window_pixels(int w, int h) {
  Display* display = nullptr;
  Window window = 0;
  if (!sdl_window(display, window)) return {};
  std::vector<uint16_t> out = pixels_read(display, window, 0, 0, w, h);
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

namespace {
// The viewable top-level window whose name begins with `title`; 0 when there is none.
Window top_level_named(Display* display, const std::string& title) {
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr, found = 0;
  unsigned count = 0;
  if (XQueryTree(display, root, &root, &parent, &children, &count) != 0) {
    for (unsigned i = 0; i < count && found == 0; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(display, children[i], &a) != 0 && a.map_state == IsViewable &&
          named(display, children[i], title))
        found = children[i];
    }
    if (children != nullptr) XFree(children);
  }
  return found;
}
}  // namespace

XRect x_window_named(const std::string& display_name, const std::string& title) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) return {};
  XErrorsIgnored ignored;
  XRect found;
  XWindowAttributes a;
  Window child = 0;
  int x = 0, y = 0;
  const Window w = top_level_named(display, title);
  if (w != 0 && XGetWindowAttributes(display, w, &a) != 0 &&
      XTranslateCoordinates(display, w, DefaultRootWindow(display), 0, 0, &x, &y, &child))
    found = XRect{x, y, a.width, a.height};
  XCloseDisplay(display);
  return found;
}

// What a window manager sends when the close button is pressed: WM_DELETE_WINDOW.
bool x_window_close(const std::string& display_name, const std::string& title) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) return false;
  XErrorsIgnored ignored;
  const Window w = top_level_named(display, title);
  bool sent = false;
  if (w != 0) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    sent = XSendEvent(display, w, False, NoEventMask, &e) != 0;
    XSync(display, False);
  }
  XCloseDisplay(display);
  return sent;
}

XRect x_screen_rect(const std::string& display_name) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) return {};
  XRect r{0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
  XCloseDisplay(display);
  return r;
}

std::vector<uint16_t> x_screen_pixels(const std::string& display_name, XRect r) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) return {};
  const int screen = DefaultScreen(display);
  if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > DisplayWidth(display, screen) ||
      r.y + r.h > DisplayHeight(display, screen)) {
    XCloseDisplay(display);
    return {};  // the server would refuse it
  }
  std::vector<uint16_t> out = pixels_read(display, DefaultRootWindow(display), r.x, r.y, r.w, r.h);
  XCloseDisplay(display);
  return out;
}
