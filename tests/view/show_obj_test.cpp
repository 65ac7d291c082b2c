// show.obj: the close-up drawn in front of everything with its description, the wait, and
// the screen and picture given back exactly, whatever the screen showed before.
#include "game_run.h"
#include "screen/screen.h"
#include "text/text.h"
#include "view_fixture.h"

namespace {
// A view of one 10 x 20 cel of colour 1 whose description is `text`.
std::vector<uint8_t> described(const std::string& text) {
  std::vector<uint8_t> v = view_resource({solid_cel(10, 20, 1)}, {{0}});
  const size_t at = v.size();
  v[3] = uint8_t(at & 0xFF);
  v[4] = uint8_t(at >> 8);
  v.insert(v.end(), text.begin(), text.end());
  v.push_back(0);
  return v;
}

class ShowObj : public ViewTest {
 protected:
  ShowObj() {
    add_view(3, described("A brass lamp."));
    for (size_t i = 0; i < g.pic.buf.size(); ++i) g.pic.buf[i] = uint8_t(0x40 | (2 + i % 7));
    picture_show(g);
  }
  void script(const std::string& text) {
    std::string error;
    ASSERT_TRUE(platform.set_script_text(text, error)) << error;
  }
  std::vector<uint16_t> screen() {
    const uint16_t* px = platform.surface_pixels();
    return std::vector<uint16_t>(px, px + size_t(kScreenWidth) * kScreenHeight);
  }
};

TEST_F(ShowObj, TheScreenAndThePictureComeBackExactly) {
  enum Before { graphics, text_screen, picture_not_shown };
  for (Before before : {graphics, text_screen, picture_not_shown}) {
    SCOPED_TRACE(int(before));
    if (before == text_screen) run("cmd.text.screen", {});
    if (before == picture_not_shown) {
      run("cmd.graphics", {});
      g.pic.buf.fill(0x5E);  // drawn, not shown yet: the screen still shows the old picture
      g.screen.picture_shown = 0;
    }
    const std::vector<uint16_t> shown = screen();
    const std::array<uint8_t, kPicSize> picture = g.pic.buf;
    script("key ENTER\n");
    run("cmd.show.obj", {3});
    EXPECT_TRUE(platform.script_used_up());  // the window waited for the ENTER
    EXPECT_EQ(screen(), shown);
    EXPECT_EQ(g.pic.buf, picture);
    EXPECT_EQ(g.text.window_shown, 0);
  }
}

// The close-up must be answered: it waits for its key whatever the game asked of its next
// window (flag 15 or the timer of variable 21), and both are kept for that window.
TEST_F(ShowObj, WaitsForItsKeyWhateverTheWindowSettings) {
  for (int setting : {15, 21}) {
    SCOPED_TRACE(setting);
    if (setting == 15) g.state.flags[kFlagNoWait] = 1;
    else g.state.vars[kVarWindowTimer] = 2;
    const std::vector<uint16_t> shown = screen();
    script("key ENTER\n");
    run("cmd.show.obj", {3});
    EXPECT_TRUE(platform.script_used_up());
    EXPECT_EQ(g.text.window_shown, 0);
    EXPECT_EQ(screen(), shown);
    EXPECT_EQ(g.state.flags[kFlagNoWait], setting == 15 ? 1 : 0);
    EXPECT_EQ(g.state.vars[kVarWindowTimer], setting == 21 ? 2 : 0);
    g.state.flags[kFlagNoWait] = 0;
    g.state.vars[kVarWindowTimer] = 0;
  }
}
// A window left up (shown without a wait) goes first, as the next window would take it
// down: it does not come back when the close-up is put away.
TEST_F(ShowObj, AWindowLeftUpIsClosedFirst) {
  const std::vector<uint16_t> shown = screen();
  g.state.flags[kFlagNoWait] = 1;
  message_box(g, "Left up.");
  ASSERT_EQ(g.text.window_shown, 1);
  script("key ENTER\n");
  run("cmd.show.obj", {3});
  EXPECT_EQ(g.text.window_shown, 0);
  EXPECT_EQ(screen(), shown);
}

// A description whose text raises a game error (it names a message that does not exist)
// leaves the picture without the close-up: the error trap's next picture is the old one.
TEST(ShowObjRun, AnErrorInTheDescriptionLeavesThePictureWithoutTheCel) {
  GameSpec spec = minimal_game(logic0_rooms());
  LogicBuilder room;
  room_setup(room, 1, 10, 60);
  room.if_({test("equal.n", {50, 3}), not_(test("isset", {60}))});
  room.cmd("cmd.set", {60}).cmd("cmd.show.obj", {3});
  room.end_if();
  spec_put(spec, ResType::logic, 1, logic_resource_slots(room.code(), {std::nullopt}));
  spec_put(spec, ResType::picture, 1, picture({}));
  spec_put(spec, ResType::view, 1, plain_view(1, 1, 10, 12));
  spec_put(spec, ResType::view, 3, described("%m1"));
  GameRun r;
  r.run(spec, "wait 8\nstate end\nquit\n", 20);
  ASSERT_EQ(r.states.at("end").at("error").at("code"), 14);
  // The cel would stand at columns 75 to 84, rows 148 to 167, on the white picture.
  for (int y = 148; y < 168; ++y)
    for (int x = 75; x < 85; ++x) ASSERT_EQ(r.game->pic.buf[size_t(y * kPicWidth + x)], 0x4F) << x << "," << y;
}
}  // namespace
