// The 320x200 surface, the 16-colour palette and the copies from pic_buf to the screen.
#pragma once
#include <array>
#include <cstdint>

struct Game;
struct AnimObj;

struct ScreenState {
  uint16_t picture_top = 0;   // screen row of picture row 0
  uint16_t picture_shown = 0; // the screen shows the current picture
  std::array<uint8_t, 168> row_priority{};
  bool surface_ready = false;
};

extern const uint16_t palette[16];

void screen_init(Game& g);
void surface_open(Game& g);
void screen_redraw(Game& g);
void picture_show(Game& g);
void region_blit(Game& g, uint16_t x, uint16_t y, uint16_t width, uint16_t height);
void region_fill(Game& g, uint16_t x, uint16_t y, uint16_t width, uint16_t height,
                 uint8_t colour);
void box_draw(Game& g, uint8_t x, uint8_t y, uint8_t width, uint8_t height, uint8_t fill,
              uint8_t border);
void object_region_update(Game& g, AnimObj& obj);
