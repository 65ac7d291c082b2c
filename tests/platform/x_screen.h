// What the X server shows of the SDL window, and the pointer over it, for the window tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The SDL window's top-left w x h pixels as the X server holds them, as RGB565 words (each
// channel cut to its top 5 or 6 bits, whatever the depth of the display); empty when the
// window cannot be read.
std::vector<uint16_t> x_window_pixels(int w, int h);
// Moves the pointer to (x, y) in the SDL window and waits until the server has done it.
bool x_pointer_move(int x, int y);

// A rectangle of an X screen, in screen pixels.
struct XRect {
  int x = 0, y = 0, w = 0, h = 0;
};
// Another program's window on the X display `display` (":5"): the viewable top-level window
// whose name begins with `title`, where it lies on the screen; w and h 0 when there is none.
XRect x_window_named(const std::string& display, const std::string& title);
// Presses that window's close button, as a window manager would; false when there is none.
bool x_window_close(const std::string& display, const std::string& title);
// The whole screen of `display`; 0 x 0 when it cannot be opened.
XRect x_screen_rect(const std::string& display);
// The pixels of rectangle r of the screen of `display`, what is shown there whichever window
// shows it, as x_window_pixels gives them; empty when they cannot be read.
std::vector<uint16_t> x_screen_pixels(const std::string& display, XRect r);
