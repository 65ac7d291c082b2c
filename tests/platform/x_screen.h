// What the X server shows of the SDL window, and the pointer over it, for the window tests.
#pragma once
#include <cstdint>
#include <vector>

// The SDL window's top-left w x h pixels as the X server holds them, as RGB565 words (each
// channel cut to its top 5 or 6 bits, whatever the depth of the display); empty when the
// window cannot be read.
std::vector<uint16_t> x_window_pixels(int w, int h);
// Moves the pointer to (x, y) in the SDL window and waits until the server has done it.
bool x_pointer_move(int x, int y);
