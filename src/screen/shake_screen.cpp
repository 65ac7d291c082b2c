// shake.screen: the displayed image jolted a few pixels to and fro, then put back exactly.
#include <array>

#include "core/game.h"
#include "platform/stop_signal.h"
#include "screen/screen.h"

namespace {
constexpr uint32_t kFrameMs = 50;
struct Offset {
  int dx, dy;
};
// One shake: the image moved by up to 4 screen pixels, one frame each, then back.
constexpr std::array<Offset, 4> kShake = {{{4, 0}, {-4, 2}, {2, -4}, {-2, 4}}};
}  // namespace

void screen_shake(Game& g, uint8_t times) {
  const ScreenImage img = surface_snapshot(g);
  if (img.empty()) return;
  // Ctrl+C or SIGTERM ends the shaking (255 shakes take a minute) so that the run can end.
  for (int t = 0; t < times && !stop_signalled(); ++t) {
    for (const Offset& o : kShake) {
      surface_put(g, img, o.dx, o.dy);
      g.platform->delay(kFrameMs);
    }
    surface_put(g, img, 0, 0);
    g.platform->delay(kFrameMs);
  }
}

CodePos cmd_shake_screen(Game& g, CodePos ip, ArgMask mask) { return value_command<screen_shake>(g, ip, mask); }
