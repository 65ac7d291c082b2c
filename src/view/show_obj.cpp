// show.obj: the close-up of an inventory item, its view's first cel with its description.
#include <algorithm>
#include <array>

#include "core/game.h"
#include "input/events.h"
#include "screen/screen.h"
#include "text/text.h"
#include "view/view.h"
#include "view/view_commands.h"

namespace {
constexpr uint8_t kInFront = 15;  // in front of every band of the picture

// The window's top row (in picture text rows) that keeps its frame above the cel's top;
// the usual centred row when that is high enough already.
uint16_t window_row_above(Game& g, const std::string& text, int cel_top) {
  const Expanded e = text_expand(g, text.c_str(), 30);
  const int lines = std::max<int>(e.line_count, 1);
  const int centred = (19 - lines) / 2 + 1;
  // The frame's bottom is 8 * bottom_row + 12; it must stay above cel_top.
  const int lowest = (cel_top - 1 - 12) / 8 - (lines - 1);
  return uint16_t(std::clamp(lowest, 0, centred));
}
}  // namespace

std::string view_description(const ViewEntry& v) {
  if (v.data.size() < 5) return {};
  const size_t at = size_t(v.data[3] | (v.data[4] << 8));
  if (at == 0 || at >= v.data.size()) return {};
  auto end = std::find(v.data.begin() + long(at), v.data.end(), uint8_t(0));
  return std::string(v.data.begin() + long(at), end);
}

namespace {
// Gives back the picture and the screen as they were when it was made, on every way out
// of the close-up: a game error raised by the description's text must not leave the cel
// stamped into the picture, and the screen may show what pic_buf does not hold (the text
// screen, or a picture drawn but not shown yet).
class CloseUpUndo {
 public:
  explicit CloseUpUndo(Game& g) : g_(g), picture_(g.pic.buf), screen_(surface_snapshot(g)) {}
  ~CloseUpUndo() {
    g_.pic.buf = picture_;
    surface_put(g_, screen_, 0, 0);
  }
  CloseUpUndo(const CloseUpUndo&) = delete;
  CloseUpUndo& operator=(const CloseUpUndo&) = delete;

 private:
  Game& g_;
  const std::array<uint8_t, kPicSize> picture_;
  const ScreenImage screen_;
};

// The description's window, above the cel, must be answered: the close-up goes when the
// player has read it, whatever the game asked of its next window.
void description_show(Game& g, const std::string& text, int cel_height) {
  if (text.empty()) enter_esc_wait(g);
  else message_box(g, text, {.row = window_row_above(g, text, kPicHeight - cel_height), .must_answer = true});
}
}  // namespace

void show_obj(Game& g, uint8_t n) {
  const bool loaded_here = view_find(g, n) == nullptr;
  if (loaded_here) view_load(g, n);
  ViewEntry* v = view_find(g, n);
  if (!v) return;
  // A window left up goes now, as the description's window would take it down: the screen
  // that comes back afterwards must not show it again.
  window_close(g);
  {
    // The cel is drawn into pic_buf and shown from there; the undo puts both back.
    const CloseUpUndo undo(g);
    AnimObj o;
    o.num = 0xFF;  // not the ego: its hidden flag stays as it is
    o.v = v;
    o.v_cur = n;
    o.l = view_loop(*v, 0);
    o.c = view_loop_count(*v) > 0 && loop_cel_count(o.l) > 0 ? loop_cel(o.l, 0) : ViewRef{};
    if (o.c) {
      const CelHeader hd = cel_header(o.c);
      o.xs = std::min<int16_t>(hd.w, kPicWidth);
      o.ys = std::min<int16_t>(hd.h, kPicHeight);
      o.x = int16_t((kPicWidth - o.xs) / 2);
      o.y = kPicLastRow;
      o.pri = kInFront;
      cel_blit(g, o);
      region_blit(g, uint16_t(o.x), uint16_t(o.y), uint16_t(o.xs), uint16_t(o.ys));
    }
    description_show(g, view_description(*v), o.ys);
  }
  if (loaded_here) view_discard(g, n);
}

// The view is a number, or a variable in cmd.show.obj.v (the row's mask).
CodePos cmd_show_obj(Game& g, CodePos ip, ArgMask mask) { return value_command<show_obj>(g, ip, mask); }
