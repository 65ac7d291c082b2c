// show.priority.screen: each picture pixel's priority in the palette, where the picture is
// shown, until a key; then the screen exactly as it was. And both whole-screen effects on a
// surface that cannot be read.
#include <gtest/gtest.h>

#include <functional>

#include "core/game.h"
#include "menu/menu.h"
#include "screen/probe_platform.h"
#include "screen/screen.h"

namespace {

// Keeps the visible surface as it stood at the first poll for input.
class WatchingPlatform : public ProbePlatform {
 public:
  std::vector<uint16_t> at_first_poll;

 protected:
  bool event_next(PlatformEvent& event, PollContext context) override {
    if (at_first_poll.empty()) at_first_poll = visible();
    return ProbePlatform::event_next(event, context);
  }
};

void script(HeadlessPlatform& pf, const std::string& text) {
  std::string error;
  ASSERT_TRUE(pf.set_script_text(text, error)) << error;
}

// A picture whose priorities run through 0-12 and whose colours are all white, shown from
// screen row 8, with a row above it that the effect must leave alone.
void priority_picture(Game& g, ProbePlatform& pf) {
  screen_init(g);
  g.screen.picture_top = 8;
  for (int i = 0; i < kPicSize; ++i) g.pic.buf[size_t(i)] = uint8_t((i % 13) << 4 | 0x0F);
  picture_show(g);
  for (int x = 0; x < kScreenWidth; ++x) pf.px(x, 3) = 0x1234;
}

TEST(PriorityScreen, ShowsEachPixelsPriorityUntilAKeyThenTheScreenAsItWas) {
  WatchingPlatform pf;
  Game g(pf);
  priority_picture(g, pf);
  const std::vector<uint16_t> before = pf.visible();
  script(pf, "key SPACE\n");
  priority_screen_show(g);
  ASSERT_EQ(pf.at_first_poll.size(), before.size());
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const size_t i = size_t(y * kScreenWidth + x);
      const int row = y - 8;
      const uint16_t want = row >= 0 && row < kPicHeight
                                ? palette[(row * kPicWidth + x / 2) % 13]
                                : before[i];
      ASSERT_EQ(pf.at_first_poll[i], want) << x << "," << y;
    }
  EXPECT_EQ(pf.visible(), before);
  EXPECT_TRUE(pf.script_used_up());  // the key ended the wait
}

// When the screen cannot be read it could not be put back: neither effect draws anything.
TEST(ScreenEffects, AScreenThatCannotBeReadIsLeftAsItIs) {
  const std::pair<const char*, std::function<void(Game&)>> effects[] = {
      {"shake.screen", [](Game& g) { screen_shake(g, 2); }},
      {"show.priority.screen", [](Game& g) { priority_screen_show(g); }},
  };
  for (const auto& [name, effect] : effects) {
    ProbePlatform pf;
    Game g(pf);
    priority_picture(g, pf);
    script(pf, "key SPACE\n");
    const std::vector<uint16_t> before = pf.visible();
    pf.must_lock = true;
    pf.locks_to_fail = 1;  // the first lock, taken to read the screen, fails
    effect(g);
    EXPECT_EQ(pf.visible(), before) << name;
    EXPECT_TRUE(pf.guards_intact()) << name;
  }
}

}  // namespace
