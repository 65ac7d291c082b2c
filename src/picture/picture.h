// The picture buffer, its pen and drawing primitives, the decoder, the loaded pictures.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>
#include "logic/command.h"

struct Game;

inline constexpr int kPicWidth = 160;
inline constexpr int kPicHeight = 168;
inline constexpr int kPicSize = kPicWidth * kPicHeight;
inline constexpr int kPicLastColumn = kPicWidth - 1;
inline constexpr int kPicLastRow = kPicHeight - 1;

struct PictureEntry {
  std::unique_ptr<PictureEntry> next;
  uint8_t num = 0;
  std::vector<uint8_t> data;
};

struct PictureState {
  std::array<uint8_t, kPicSize> buf{};  // pic_buf: visual low nibble, priority high nibble
  uint8_t vis_colour = 0, pri_colour = 0, pen_or = 0, pen_and = 0xFF;
  uint8_t pattern_code = 0, brush_texture = 0;
  std::unique_ptr<PictureEntry> list;  // loaded pictures in load order
};

// ---- Buffer, pen and lines (pen.cpp). Every write is kept inside pic_buf. ----
void pic_clear(PictureState& p, uint8_t value);
void pen_visual(PictureState& p, uint8_t colour);
void pen_visual_off(PictureState& p);
void pen_priority(PictureState& p, uint8_t priority);
void pen_priority_off(PictureState& p);
void pixel_plot(PictureState& p, uint8_t x, uint8_t y);
void hline_draw(PictureState& p, uint8_t x1, uint8_t x2, uint8_t y);
void vline_draw(PictureState& p, uint8_t x, uint8_t y1, uint8_t y2);
// Writes every pixel after (x1, y1) up to and including (x2, y2).
void line_draw(PictureState& p, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2);

// ---- Brushes (brush.cpp). ----
inline constexpr std::array<uint8_t, 8> circle_start = {0, 1, 4, 9, 16, 25, 37, 50};
extern const std::array<uint16_t, 65> circle_rows;
// Stamps the brush of pattern_code centred on (x, y), with brush_texture as splatter seed.
void brush_plot(PictureState& p, uint8_t x, uint8_t y);

// ---- Flood fill (flood_fill.cpp). ----
// What fills whose paint still reads as empty leave for the next such fill with the same
// pen, until a figure or brush is drawn: a copy of pic_buf on which the areas they painted
// read as filled. The paint changed no pixel's fillability, so a fill seeded in such an area
// would find it and paint it again as it is; on the copy it does nothing, and each fill costs
// its own area, not the whole picture, however many fills a damaged picture holds.
struct FillMemo {
  std::vector<uint8_t> areas;  // empty until such a fill
  uint8_t pen_or = 0, pen_and = 0, mask = 0;
  void clear() { areas.clear(); }
};
void flood_fill(PictureState& p, uint8_t x, uint8_t y, FillMemo* memo = nullptr);

// ---- Decoder (decoder.cpp). The end of the data reads as 0xFF. ----
void picture_decode(PictureState& p, const uint8_t* data, size_t size, bool clear);
inline void picture_decode(PictureState& p, const std::vector<uint8_t>& data, bool clear) {
  picture_decode(p, data.data(), data.size(), clear);
}

// ---- Loaded pictures and commands (picture_commands.cpp). ----
// The entry of picture n, or nullptr when it is not loaded.
PictureEntry* picture_find(Game& g, uint8_t n);
void picture_list_free(Game& g);
// The work of cmd.load.pic, cmd.draw.pic (overlay false), cmd.overlay.pic and
// cmd.discard.pic for picture n, script log entry included; a restore replays them.
void picture_load(Game& g, uint8_t n);
void picture_draw(Game& g, uint8_t n, bool overlay);
void picture_discard(Game& g, uint8_t n);

CommandFn cmd_load_pic, cmd_draw_pic, cmd_show_pic, cmd_discard_pic, cmd_overlay_pic;
CommandFn cmd_set_upper_left;
