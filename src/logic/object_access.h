// What the position tests need of an animated object: its place and its cel's width.
#pragma once
#include <cstdint>

struct Game;

// Left column, baseline row and current cel width of object `obj`; false when there is
// no such object (the position tests are then false).
bool object_box(const Game& g, uint8_t obj, int16_t& x, int16_t& y, int16_t& width);
