// The 320x200 surface, the 16-colour palette and the copies from pic_buf to the screen.
#pragma once
#include <array>
#include <cstdint>
#include <vector>
#include "logic/command.h"
#include "picture/picture.h"
#include "platform/platform.h"

struct Game;
struct AnimObj;

inline constexpr int kScreenWidth = kSurfaceWidth;
inline constexpr int kScreenHeight = kSurfaceHeight;

// What each screen row shows, as the colour of each picture column (the pair of screen
// columns 2c and 2c + 1), or kShownUnknown where another writer drew since region_blit.
inline constexpr uint8_t kShownUnknown = 0xFF;
using ShownColours = std::array<uint8_t, size_t(kPicWidth) * kSurfaceHeight>;

struct ScreenState {
  uint16_t picture_top = 0;   // screen row of picture row 0
  uint16_t picture_shown = 0; // the screen shows the current picture
  std::array<uint8_t, kPicHeight> row_priority{};  // priority band of each picture row
  bool surface_ready = false;
  bool skip_unchanged = true;  // region_blit sends only the pixels that changed
  ShownColours shown = unknown_colours();  // kept by SurfaceWrite and region_blit

  static ShownColours unknown_colours() {
    ShownColours s;
    s.fill(kShownUnknown);
    return s;
  }
};

// RGB565 words (red bits 15-11, green 10-5, blue 4-0), written to the surface unchanged.
extern const uint16_t palette[16];

void screen_init(Game& g);
void surface_open(Game& g);
void screen_redraw(Game& g);
void picture_show(Game& g);

// Regions are named by their bottom-left picture pixel (x, y) and extend width columns to
// the right and height rows upward; picture column x covers screen columns 2x and 2x + 1,
// picture row y is screen row picture_top + y. Each operation writes only the part of the
// region that lies on the surface (and, for region_blit, inside pic_buf), and updates
// exactly the rectangle it wrote; when the surface cannot be locked it does nothing.
// region_blit writes and updates only the part of the region whose pixels changed.
void region_blit(Game& g, uint16_t x, uint16_t y, uint16_t width, uint16_t height);
void region_fill(Game& g, uint16_t x, uint16_t y, uint16_t width, uint16_t height,
                 uint8_t colour);
void box_draw(Game& g, uint8_t x, uint8_t y, uint8_t width, uint8_t height, uint8_t fill,
              uint8_t border);
void object_region_update(Game& g, AnimObj& obj);
// The screen shows the current picture: it was shown since the last draw or overlay, and
// the text screen is not up. Refreshes of objects and stamps reach the screen only then.
bool picture_on_screen(const Game& g);

// ---- Whole-screen effects (surface_snapshot.cpp, shake_screen.cpp, priority_screen.cpp) ----
// The displayed screen's 320 x 200 words, row by row; empty when the surface cannot be read.
using ScreenImage = std::vector<uint16_t>;
ScreenImage surface_snapshot(Game& g);
// Puts the image on the screen moved by (dx, dy) screen pixels; what it leaves bare is black.
// An empty image puts nothing.
void surface_put(Game& g, const ScreenImage& img, int dx, int dy);
// Puts back screen columns [x0, x1) and rows [y0, y1) of the image, cut to the screen. An
// empty image puts nothing.
void surface_part_put(Game& g, const ScreenImage& img, int x0, int y0, int x1, int y1);
// Shakes the screen `times` times (about 50 ms a frame), then shows it as before. The two
// effects change nothing when the screen cannot be read, as it could not be put back.
void screen_shake(Game& g, uint8_t times);
// Draws each picture pixel's priority as its colour where the picture is shown; nothing
// when the surface cannot be written. show.priority.screen holds it until a key.
void priority_screen_draw(Game& g);
CommandFn cmd_shake_screen;
