// add.to.pic: the stamped cel and its control outline in pic_buf, its checks and its log
// entry, and in a whole run the stamp shown and blocking the ego.
#include "game_run.h"
#include "screen/screen.h"
#include "view_fixture.h"

namespace {
class AddToPic : public ViewTest {
 protected:
  AddToPic() { add_view(2, plain_view(2, 1, 10, 20)); }  // colour 1, 10 x 20
  uint8_t pri(int x, int y) { return pix(x, y) >> 4; }
  uint8_t vis(int x, int y) { return pix(x, y) & 0x0F; }
};

TEST_F(AddToPic, StampsTheCelWithTheBandPriorityAndABlockingOutline) {
  run("cmd.add.to.pic", {2, 0, 0, 40, 100, 0, 0});
  // The cel covers columns 40..49 and rows 81..100, with row 100's band (9) inside.
  EXPECT_EQ(vis(40, 81), 1);
  EXPECT_EQ(vis(49, 100), 1);
  EXPECT_EQ(vis(39, 100), 0);
  EXPECT_EQ(vis(50, 100), 0);
  EXPECT_EQ(vis(45, 80), 0);
  EXPECT_EQ(pri(45, 90), 9);
  // The outline: the bottom row, and the end columns up to the band's top row (96).
  for (int x = 40; x <= 49; ++x) EXPECT_EQ(pri(x, 100), 0) << x;
  for (int y = 96; y < 100; ++y) {
    EXPECT_EQ(pri(40, y), 0) << y;
    EXPECT_EQ(pri(49, y), 0) << y;
    EXPECT_EQ(pri(45, y), 9) << y;
  }
  EXPECT_EQ(pri(40, 95), 9);
  EXPECT_EQ(pri(50, 100), 4);  // the picture beside it is untouched
}

TEST_F(AddToPic, MarginsPriorityAndPlacement) {
  const struct {
    uint8_t x, y, pri, margin;
    int left, bottom;  // where the cel lands
    uint8_t inside, outline;  // priority nibbles inside the cel and on its bottom row
  } cases[] = {
      {40, 100, 11, 2, 40, 100, 11, 2},   // a given priority; a signal outline
      {40, 100, 0, 3, 40, 100, 9, 3},     // water
      {40, 100, 0, 4, 40, 100, 9, 9},     // no outline
      {155, 10, 0, 1, 150, 19, 4, 1},     // moved inside: right edge 159, top row 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.x) * 1000 + c.margin);
    pic_clear(g.pic, 0x40);
    run("cmd.add.to.pic", {2, 0, 0, c.x, c.y, c.pri, c.margin});
    EXPECT_EQ(vis(c.left, c.bottom), 1);
    EXPECT_EQ(vis(c.left + 9, c.bottom - 19), 1);
    EXPECT_EQ(vis(c.left - 1, c.bottom), 0);
    EXPECT_EQ(pri(c.left + 5, c.bottom - 2), c.inside);
    EXPECT_EQ(pri(c.left + 5, c.bottom), c.outline);
  }
}

TEST_F(AddToPic, HigherPrioritySceneryStaysInFront) {
  for (int x = 40; x < 45; ++x) pix(x, 90) = 0xC2;  // a priority-12 green bar
  run("cmd.add.to.pic", {2, 0, 0, 40, 100, 0, 4});
  EXPECT_EQ(pix(42, 90), 0xC2);
  EXPECT_EQ(pix(46, 90), 0x91);
}

TEST_F(AddToPic, ChecksTheViewLoopAndCelAgainstTheLoadedView) {
  const struct {
    uint8_t view, loop, cel;
    int code;
  } cases[] = {{3, 0, 0, 3}, {2, 2, 0, 5}, {2, 1, 1, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    if (!view_find(g, 2)) add_view(2, plain_view(2, 1, 10, 20));  // the trap discards views
    const std::array<uint8_t, kPicSize> before = g.pic.buf;
    EXPECT_EQ(error_of([&] { run("cmd.add.to.pic", {c.view, c.loop, c.cel, 40, 100, 0, 0}); }), c.code);
    EXPECT_EQ(g.state.vars[kVarErrorValue], c.view);
    EXPECT_EQ(g.pic.buf, before);
  }
}

TEST_F(AddToPic, TheVFormReadsEveryArgumentFromVariables) {
  const uint8_t values[7] = {2, 1, 0, 40, 100, 0, 0};
  for (int k = 0; k < 7; ++k) g.state.vars[size_t(200 + k)] = values[k];
  run("cmd.add.to.pic.v", {200, 201, 202, 203, 204, 205, 206});
  EXPECT_EQ(vis(45, 90), 1);
  EXPECT_EQ(pri(45, 100), 0);
}

TEST_F(AddToPic, TheStampTakesFourLogEntries) {
  g.state.flags[kFlagNoScriptLog] = 0;
  g.logic.script.size = 6;
  script_reset(g);
  g.logic.script.recording = true;
  script_record(g, ScriptEvent::load_view, 2);
  run("cmd.add.to.pic", {2, 1, 0, 40, 100, 7, 3});
  ASSERT_EQ(g.logic.script.count, 5);
  const std::vector<uint8_t> logged(g.logic.script.buffer.begin() + 2, g.logic.script.buffer.begin() + 10);
  EXPECT_EQ(logged, (std::vector<uint8_t>{uint8_t(ScriptEvent::stamp), 2, 1, 0, 40, 100, 7, 3}));
  // One entry left: a second stamp does not fit, and the picture stays as it is.
  const std::array<uint8_t, kPicSize> before = g.pic.buf;
  EXPECT_EQ(error_of([&] { run("cmd.add.to.pic", {2, 0, 0, 90, 100, 0, 0}); }), 11);
  EXPECT_EQ(g.pic.buf, before);
}

// On the text screen the stamp goes into the picture only; the text stays until the
// graphics screen comes back with the stamp on it.
TEST_F(AddToPic, OnTheTextScreenOnlyThePictureChanges) {
  for (size_t i = 0; i < g.pic.buf.size(); ++i) g.pic.buf[i] = uint8_t(0x40 | (2 + i % 7));
  picture_show(g);
  run("cmd.text.screen", {});
  const uint16_t* px = platform.surface_pixels();
  const std::vector<uint16_t> text(px, px + size_t(kScreenWidth) * kScreenHeight);
  run("cmd.add.to.pic", {2, 0, 0, 40, 100, 0, 4});
  EXPECT_EQ(vis(45, 90), 1);
  EXPECT_EQ(std::vector<uint16_t>(px, px + text.size()), text);
  run("cmd.graphics", {});
  EXPECT_EQ(px[size_t((g.screen.picture_top + 90) * kScreenWidth + 2 * 45)], palette[1]);
}

uint16_t screen_at(GameRun& r, int x, int y) {
  return r.platform.surface_pixels()[size_t((r.game->screen.picture_top + y) * kScreenWidth + 2 * x)];
}

TEST(AddToPicRun, TheStampShowsAndItsOutlineStopsTheEgoWalkingUp) {
  GameSpec spec = minimal_game(logic0_rooms());
  LogicBuilder room;
  room_setup(room, 1, 35, 140);
  room.if_({test("isset", {5})});
  room.cmd("cmd.load.view", {2}).cmd("cmd.add.to.pic", {2, 0, 0, 40, 100, 0, 0});
  room.end_if();
  spec_put(spec, ResType::logic, 1, logic_resource(room.code(), {}));
  spec_put(spec, ResType::picture, 1, picture({}));
  spec_put(spec, ResType::view, 1, plain_view(4, 2, 20, 12));
  spec_put(spec, ResType::view, 2, plain_view(1, 1, 10, 20));
  GameRun r;
  r.run(spec, "wait 2\nkey UP\nwait 60\nstate end\nquit\n", 100);
  EXPECT_EQ(r.obj_at("end", 0).at("y"), 101);  // the line at row 100 holds it below
  EXPECT_EQ(r.obj_at("end", 0).at("x"), 35);
  EXPECT_EQ(screen_at(r, 45, 85), palette[1]);   // the stamp on the screen
  EXPECT_EQ(screen_at(r, 45, 80), palette[15]);  // the white picture above it
  EXPECT_EQ(r.game->pic.buf[85 * kPicWidth + 45], 0x91);
}
}  // namespace
