// Start-up of the screen: pic_buf, the priority of every picture row, and the surface.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/errors.h"
#include "core/game.h"
#include "screen/screen.h"
#include "screen/surface_access.h"

// Each early return leaves ok_ false, which callers test before asking for a row; it turns true
// only when pixels exist and a row holds at least kScreenWidth words.
SurfaceWrite::SurfaceWrite(Game& g) : platform_(*g.platform), screen_(g.screen) {
  if (!g.screen.surface_ready) return;  // nothing to draw on yet
  if (platform_.surface_must_lock()) {
    if (!platform_.surface_lock()) return;
    locked_ = true;
  }
  pixels_ = platform_.surface_pixels();
  pitch_ = platform_.surface_pitch();
  ok_ = pixels_ != nullptr && pitch_ >= kScreenWidth;
  if (!ok_) unlock();
}

SurfaceWrite::~SurfaceWrite() { unlock(); }

// Clearing locked_ makes a second call do nothing, as when the destructor runs after finish_kept.
void SurfaceWrite::unlock() {
  if (locked_) platform_.surface_unlock();
  locked_ = false;
}

// Rounds outward to whole picture columns: x = 3, w = 2 gives c0 = 1, c1 = 3.
void SurfaceWrite::finish(int x, int y, int w, int h) {
  // The picture columns the screen rectangle touches, cut to the screen.
  const int c0 = std::max(x, 0) / 2, c1 = std::min((x + w + 1) / 2, int(kPicWidth));
  const int y0 = std::max(y, 0), y1 = std::min(y + h, int(kScreenHeight));
  for (int sy = y0; sy < y1 && c0 < c1; ++sy) {
    uint8_t* row = &screen_.shown[size_t(sy * kPicWidth)];
    std::fill(row + c0, row + c1, kShownUnknown);
  }
  finish_kept(x, y, w, h);
}

void SurfaceWrite::finish_kept(int x, int y, int w, int h) {
  unlock();
  platform_.surface_update(x, y, w, h);
}

void screen_init(Game& g) {
  pic_clear(g.pic, 0x40);  // visual black, priority 4
  // Rows 0 to 47 get 4, then the value rises every 12 rows: row 59 gives 5, row 60 gives 6.
  for (int row = 0; row < kPicHeight; ++row)
    g.screen.row_priority[size_t(row)] = uint8_t(row < 48 ? 4 : 5 + (row - 48) / 12);
  surface_open(g);
}

void surface_open(Game& g) {
  if (!g.screen.surface_ready) {
    std::string error;
    if (!g.platform->video_open(error)) {
      std::fprintf(stderr, "Unable to create video surface: %s\n", error.c_str());
      fatal_exit(g, 1);
    }
    // Must precede surface_clear, whose SurfaceWrite draws nothing while this is false.
    g.screen.surface_ready = true;
  }
  // Clearing marks `shown` unknown, so the next region_blit compares with the surface pixels
  // themselves.
  surface_clear(g);
}

void screen_redraw(Game& g) {
  surface_open(g);
  picture_show(g);
}

void picture_show(Game& g) { region_blit(g, 0, kPicLastRow, kPicWidth, kPicHeight); }
