// State of the views subsystem: loaded views, the object table, draw lists, room limits.
#pragma once
#include <cstdint>
#include <vector>

struct ViewState {
  uint16_t horizon = 0;
  uint16_t block_on = 0;
  uint16_t block_x1 = 0, block_y1 = 0, block_x2 = 0, block_y2 = 0;
};
