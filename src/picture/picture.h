// The picture buffer, its pen and drawing primitives, the decoder, the loaded pictures.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>
#include "logic/command.h"

struct Game;

inline constexpr int kPicWidth = 160;
inline constexpr int kPicHeight = 168;

struct PictureEntry {
  std::unique_ptr<PictureEntry> next;
  uint8_t num = 0;
  std::vector<uint8_t> data;
};

struct PictureState {
  std::array<uint8_t, kPicWidth * kPicHeight> buf{};  // pic_buf: visual low, priority high
  uint8_t vis_colour = 0, pri_colour = 0, pen_or = 0, pen_and = 0xFF;
  uint8_t pattern_code = 0, brush_texture = 0;
  std::unique_ptr<PictureEntry> list;  // loaded pictures in load order
};

void picture_list_free(Game& g);

CodePos cmd_load_pic(Game& g, CodePos ip);
CodePos cmd_draw_pic(Game& g, CodePos ip);
CodePos cmd_show_pic(Game& g, CodePos ip);
CodePos cmd_discard_pic(Game& g, CodePos ip);
CodePos cmd_overlay_pic(Game& g, CodePos ip);
CodePos cmd_set_upper_left(Game& g, CodePos ip);
