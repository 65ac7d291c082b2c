// The screen refresh of one animated object: where it was last shown and where it is now.
#include <algorithm>

#include "core/game.h"
#include "screen/screen.h"
#include "view/view.h"

namespace {
struct Rect {
  int left, top, right, bottom;  // right is exclusive, bottom inclusive
};

Rect rect_of(int x, int y, int w, int h) { return {x, y - h + 1, x + w, y}; }
}  // namespace

bool picture_on_screen(const Game& g) {
  return g.screen.picture_shown != 0 && g.core.text_mode == 0;
}

// On the text screen nothing is refreshed: the page is not the picture, and cmd.graphics
// shows the whole picture again with the objects as they stand.
void object_region_update(Game& g, AnimObj& obj) {
  if (!picture_on_screen(g)) return;
  CelHeader now = cel_header(obj.c);
  ShownCel before = obj.cc;
  obj.cc = {now.w, now.h};
  // An object without a cel, or one never shown, adds no rectangle of its own.
  bool has_now = bool(obj.c), has_before = before.w != 0 || before.h != 0;
  if (!has_now && !has_before) return;
  Rect r = has_now ? rect_of(obj.x, obj.y, now.w, now.h)
                   : rect_of(obj.xc, obj.yc, before.w, before.h);
  if (has_now && has_before) {
    Rect p = rect_of(obj.xc, obj.yc, before.w, before.h);
    r = {std::min(r.left, p.left), std::min(r.top, p.top), std::max(r.right, p.right),
         std::max(r.bottom, p.bottom)};
  }
  // Objects put partly off the picture are refreshed only where they are on it.
  r = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, kPicWidth),
       std::min(r.bottom, kPicLastRow)};
  if (r.left >= r.right || r.top > r.bottom) return;
  region_blit(g, uint16_t(r.left), uint16_t(r.bottom), uint16_t(r.right - r.left),
              uint16_t(r.bottom - r.top + 1));
}
