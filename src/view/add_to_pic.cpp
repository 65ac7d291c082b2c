// add.to.pic: a cel stamped into the picture for good, with a control outline under it.
#include <algorithm>
#include <array>

#include "core/errors.h"
#include "core/game.h"
#include "screen/screen.h"
#include "view/view.h"
#include "view/view_commands.h"

namespace {
constexpr uint8_t kNoOutline = 4;  // margins from 4 on paint no control outline

// The first row of the priority band that row y lies in.
int band_top(const Game& g, int y) {
  const uint8_t band = g.screen.row_priority[size_t(y)];
  while (y > 0 && g.screen.row_priority[size_t(y - 1)] == band) --y;
  return y;
}

void control_paint(Game& g, int x, int y, uint8_t control) {
  if (x < 0 || x >= kPicWidth || y < 0 || y >= kPicHeight) return;
  uint8_t& px = g.pic.buf[size_t(y * kPicWidth + x)];
  px = uint8_t((control << 4) | (px & 0x0F));
}

// The bottom row under the cel and its two end columns up to the top of the band.
void outline_paint(Game& g, const AnimObj& o, uint8_t margin) {
  const int left = o.x, right = o.x + o.xs - 1;
  const int top = std::max(band_top(g, o.y), o.y - o.ys + 1);
  for (int x = left; x <= right; ++x) control_paint(g, x, o.y, margin);
  for (int y = top; y < o.y; ++y) {
    control_paint(g, left, y, margin);
    control_paint(g, right, y, margin);
  }
}
}  // namespace

void add_to_pic(Game& g, const AddToPic& a) {
  ViewEntry* v = view_find(g, a.view);
  if (!v) game_error(g, ErrorCode::set_view_not_loaded, a.view);
  if (a.loop >= view_loop_count(*v)) game_error(g, ErrorCode::loop_past_view, a.view);
  const ViewRef loop = view_loop(*v, a.loop);
  if (a.cel >= loop_cel_count(loop)) game_error(g, ErrorCode::cel_past_loop, a.view);
  // Recorded first: a full log raises its error before the picture has changed.
  script_record_stamp(g, {a.view, a.loop, a.cel, a.x, a.y, a.pri, a.margin});

  // A stand-in object carries the cel through the object blit: the same skipping of
  // transparent and hidden pixels, the same mirroring by loop. Its number is past every
  // table, so the ego's hidden flag stays as it is.
  AnimObj o;
  o.num = 0xFF;
  o.v = v;
  o.v_cur = a.view;
  o.l_cur = a.loop;
  o.l = loop;
  o.c_cur = a.cel;
  o.c = loop_cel(loop, a.cel);
  const CelHeader hd = cel_header(o.c);
  o.xs = hd.w;
  o.ys = hd.h;
  // Moved inside the picture as obj_set_cel moves an object (a cel larger than the
  // picture keeps its left column or bottom row at the edge; the blit clips the rest).
  o.x = int16_t(std::max(0, std::min<int>(a.x, kPicWidth - o.xs)));
  o.y = int16_t(std::min<int>(std::max<int>(a.y, o.ys - 1), kPicLastRow));
  o.pri = a.pri != 0 ? a.pri : g.screen.row_priority[size_t(o.y)];

  objs_erase(g);
  cel_blit(g, o);
  if (a.margin < kNoOutline) outline_paint(g, o, a.margin);
  objs_draw(g);
  if (picture_on_screen(g)) region_blit(g, uint16_t(o.x), uint16_t(o.y), uint16_t(o.xs), uint16_t(o.ys));
}

// The seven arguments are numbers, or all variables in cmd.add.to.pic.v (the row's mask).
CodePos cmd_add_to_pic(Game& g, CodePos ip, ArgMask mask) {
  std::array<uint8_t, 7> v{};
  for (int k = 0; k < 7; ++k) v[size_t(k)] = arg_value(g, ip, mask, k);
  add_to_pic(g, {v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
  return ip + 7;
}
