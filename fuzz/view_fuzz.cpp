// Fuzzing entry: arbitrary bytes as a view, every loop and cel drawn, mirrored and not,
// on an object over a busy picture; erasing must give the picture back unchanged.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/errors.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "screen/screen.h"
#include "view/view.h"

namespace {
constexpr int kMaxDraws = 64;  // keeps one input fast however many cels it claims
constexpr int kShownDraws = 2;  // refreshing the screen costs most: the first cels only

using PictureBuffer = std::array<uint8_t, 160 * 168>;

// Bands of every priority with all 16 colours, crossed by control lines of each kind
// (barriers, conditional barriers, signals, water) every few rows. Made once: it costs
// more than many a view's run.
const PictureBuffer& busy_picture() {
  static const PictureBuffer buf = [] {
    PictureBuffer b{};
    for (size_t i = 0; i < b.size(); ++i) {
      size_t x = i % 160, y = i / 160;
      uint8_t pri = uint8_t(4 + (x / 9 + y / 11) % 12);
      if (y % 17 == 5 && x % 40 < 25) pri = uint8_t((y / 17) % 4);
      b[i] = uint8_t(pri << 4 | ((x * 7 + y) & 0x0F));
    }
    return b;
  }();
  return buf;
}

// Draws the object where it is, with its loop as given and as another loop (so that a
// mirrored cel is flipped both ways), then steps it once, then erases it.
void draw_cycle(Game& g, AnimObj& o, const PictureBuffer& picture) {
  obj_draw(g, o.num);
  const uint8_t loop = o.l_cur;
  o.l_cur = uint8_t(loop ^ 1);
  objs_erase(g);
  objs_draw(g);
  o.l_cur = loop;
  objs_erase(g);
  objs_draw(g);
  objs_update(g);
  // Partly off the picture, as cmd.position may put it.
  o.x = int16_t(160 - o.xs / 2);
  o.y = int16_t(o.ys / 2);
  objs_erase(g);
  objs_draw(g);
  obj_erase(g, o.num);
  if (g.pic.buf != picture) std::abort();  // erasing must restore every byte
}

void run_view(Game& g, const std::vector<uint8_t>& bytes) {
  const auto picture = g.pic.buf;
  AnimObj& o = g.view.objs[1];
  int draws = 0;
  view_insert(g, 1, bytes);
  obj_set_view(g, o, 1);
  for (unsigned l = 0; l < o.l_total && draws < kMaxDraws; ++l) {
    try {
      obj_set_loop(g, o, uint8_t(l));
    } catch (const GameErrorUnwind&) {  // a loop without cels; the trap freed the view
      view_insert(g, 1, bytes);
      obj_set_view(g, o, 1);
      continue;
    }
    for (unsigned c = 0; c < o.c_total && draws < kMaxDraws; ++c, ++draws) {
      if (draws == kShownDraws) g.screen.picture_shown = 0;
      obj_set_cel(g, o, uint8_t(c));
      o.x = 40;
      o.y = 120;
      draw_cycle(g, o, picture);
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static HeadlessPlatform platform;  // its surface would cost more than many a view's run
  Game g(platform);
  screen_init(g);
  g.pic.buf = busy_picture();
  // The view's first byte is never read: it picks whether the screen is refreshed too
  // (slow under the fuzzer's instrumentation, so for a quarter of the inputs, and for
  // their first cels).
  g.screen.picture_shown = size > 0 && (data[0] & 3) == 1;
  objs_init(g, 3);
  g.core.recovery_ready = true;
  g.state.flags[7] = 1;
  AnimObj& o = g.view.objs[1];
  obj_animate(g, 1);
  o.st = o.stc = o.step = o.ct = o.ctcopy = 1;
  o.dir = 4;
  o.flags |= objf::fix_loop;  // no turning toward a loop the view may not have
  try {
    run_view(g, std::vector<uint8_t>(data, data + size));
  } catch (const GameErrorUnwind&) {
    // A selection the view's tables refuse: the game would report it to the scripts.
  }
  views_free(g);
  return 0;
}
