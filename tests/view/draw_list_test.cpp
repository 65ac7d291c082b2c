// Draw lists and the cel blit: drawing order, priority bands, control pixels, erasing.
#include "screen/screen.h"
#include "view/view_commands.h"
#include "view_fixture.h"

namespace {
class DrawLists : public ViewTest {
 protected:
  void SetUp() override {
    add_view(1, view_resource({solid_cel(10, 10, 1)}, {{0}}));
    add_view(2, view_resource({solid_cel(10, 10, 2)}, {{0}}));
  }
  std::vector<int> order(const DrawList& list) {
    std::vector<int> out;
    for (const BlitEntry& e : list.entries) out.push_back(e.obj);
    return out;
  }
  // Fills pic_buf with a pattern of every visual colour and every priority nibble.
  void busy_picture() {
    for (size_t i = 0; i < g.pic.buf.size(); ++i) g.pic.buf[i] = uint8_t((i * 37 + i / kPicWidth) & 0xFF);
  }
};

TEST_F(DrawLists, EqualBaselinesDrawInObjectOrder) {
  setup_obj(3, 2, 25, 80).flags |= objf::ign_objs;  // overlapping on purpose
  setup_obj(2, 1, 20, 80).flags |= objf::ign_objs;
  obj_draw(g, 3);
  obj_draw(g, 2);
  EXPECT_EQ(order(g.view.upd_list), (std::vector<int>{2, 3}));  // tail first: 2 is behind
  EXPECT_EQ(pix(27, 80) & 0x0F, 2);  // the overlap shows object 3
  EXPECT_EQ(pix(22, 80) & 0x0F, 1);
}

TEST_F(DrawLists, SortKeysFollowBaselineOrFixedPriority) {
  setup_obj(1, 1, 0, 170 - 3);   // key 167
  setup_obj(2, 1, 20, 40);       // key 40
  AnimObj& fixed15 = setup_obj(3, 1, 40, 20);
  run("cmd.set.priority", {3, 15});  // key 168
  AnimObj& fixed4 = setup_obj(4, 1, 60, 100);
  run("cmd.set.priority", {4, 4});   // key 36
  AnimObj& fixed0 = setup_obj(5, 1, 80, 60);
  run("cmd.set.priority", {5, 0});   // key 65524: after every other
  setup_obj(6, 1, 100, 36);        // key 36, after object 4 on the equal key
  for (uint8_t n = 1; n <= 6; ++n) obj_draw(g, n);
  EXPECT_EQ(order(g.view.upd_list), (std::vector<int>{4, 6, 2, 1, 3, 5}));
  EXPECT_EQ(fixed15.pri, 15);
  EXPECT_EQ(fixed4.pri, 4);
  EXPECT_EQ(fixed0.pri, 0);
}

TEST_F(DrawLists, BandsHideAndControlPixelsLookBelow) {
  // Column 30: a priority-1 line on row 70 above a band of 9. Column 31: the same line
  // above a band of 6. Column 32: a signal line on the last row. Column 33: band 8.
  for (int y = 71; y < kPicHeight; ++y) {
    pix(30, y) = 0x90;
    pix(31, y) = 0x60;
    pix(33, y) = 0x80;
  }
  pix(30, 70) = pix(31, 70) = pix(33, 70) = 0x1A;
  pix(32, 167) = 0x2A;
  pix(33, 70) = 0x80;
  AnimObj& o = setup_obj(1, 1, 28, 70);
  o.pri = 7;
  o.flags |= objf::fixed_pri;
  cel_blit(g, o);
  EXPECT_EQ(pix(30, 70), 0x1A);  // hidden: the band below is 9
  EXPECT_EQ(pix(31, 70), 0x11);  // drawn, the line keeps its priority 1
  EXPECT_EQ(pix(33, 70), 0x80);  // band 8 is in front of priority 7
  EXPECT_EQ(pix(29, 70), 0x71);  // band 4 pixel takes the object's priority
  o.y = 167;
  o.x = 30;
  cel_blit(g, o);
  EXPECT_EQ(pix(32, 167), 0x21);  // the last row compares with 0: always in front
}

TEST_F(DrawLists, EgoWhollyBehindSetsFlagOne) {
  for (int y = 0; y < kPicHeight; ++y)
    for (int x = 0; x < kPicWidth; ++x) pix(x, y) = 0xF0;  // priority 15 everywhere
  AnimObj& ego = setup_obj(0, 1, 50, 100);
  cel_blit(g, ego);
  EXPECT_EQ(g.state.flags[1], 1);
  pix(55, 95) = 0x40;  // one pixel of a lower band
  cel_blit(g, ego);
  EXPECT_EQ(g.state.flags[1], 0);
  AnimObj& other = setup_obj(1, 1, 50, 100);
  g.state.flags[1] = 1;
  cel_blit(g, other);  // objects other than the ego leave the flag alone
  EXPECT_EQ(g.state.flags[1], 1);
}

TEST_F(DrawLists, ErasingRestoresThePictureByteForByte) {
  busy_picture();
  const auto picture = g.pic.buf;
  for (uint8_t n = 0; n < 8; ++n) {
    AnimObj& o = setup_obj(n, n % 2 ? 1 : 2, int16_t(10 + 7 * n), int16_t(60 + 5 * n));
    o.flags |= objf::ign_objs;
    obj_draw(g, n);
  }
  run("cmd.stop.update", {3});
  run("cmd.stop.update", {6});
  EXPECT_NE(g.pic.buf, picture);
  objs_erase(g);
  EXPECT_EQ(g.pic.buf, picture);
  objs_draw(g);
  obj_erase(g, 3);  // a still object: both lists are taken off and put back
  obj_erase(g, 4);
  for (uint8_t n = 0; n < 8; ++n) obj_erase(g, n);
  EXPECT_EQ(g.pic.buf, picture);
}

// Backgrounds of every width a row copy treats apart (under 4, 4 to 7, 8 to 16, wider),
// inside the picture and cut at its left and right edges, come back byte for byte.
TEST_F(DrawLists, ErasingRestoresBackgroundsOfEveryWidth) {
  busy_picture();
  const auto picture = g.pic.buf;
  for (uint8_t w = 1; w <= 20; ++w) {
    g.view.view_list.reset();
    add_view(9, view_resource({solid_cel(w, 3, 14)}, {{0}}));
    for (int16_t x : {int16_t(40), int16_t(-3), int16_t(kPicWidth - 2)}) {
      AnimObj& o = setup_obj(0, 9, 40, 80);
      o.x = x;  // as cmd.position may put it
      o.pri = 15;  // in front of everything, so that the cel shows
      o.flags |= objf::fixed_pri;
      obj_draw(g, 0);
      EXPECT_NE(g.pic.buf, picture) << "width " << int(w) << " at " << x;
      obj_erase(g, 0);
      ASSERT_EQ(g.pic.buf, picture) << "width " << int(w) << " at " << x;
    }
  }
}

TEST_F(DrawLists, StopUpdateMovesTheObjectToTheStillList) {
  AnimObj& o = setup_obj(1, 1, 40, 90);
  obj_draw(g, 1);
  const auto shown = g.pic.buf;
  run("cmd.stop.update", {1});
  EXPECT_EQ(order(g.view.upd_list), std::vector<int>{});
  EXPECT_EQ(order(g.view.noupd_list), std::vector<int>{1});
  EXPECT_EQ(g.pic.buf, shown);
  o.dir = 3;
  objs_update(g);  // the update pass leaves still objects and their backgrounds alone
  EXPECT_EQ(o.x, 40);
  EXPECT_EQ(g.pic.buf, shown);
  run("cmd.start.update", {1});
  EXPECT_EQ(order(g.view.upd_list), std::vector<int>{1});
  objs_update(g);
  EXPECT_EQ(o.x, 41);
}

TEST_F(DrawLists, DrawAndEraseOfAnObjectAlreadyInThatState) {
  AnimObj& o = setup_obj(1, 1, 40, 90);
  o.flags |= objf::skip_cel;
  obj_erase(g, 1);  // not drawn: nothing happens
  EXPECT_TRUE(o.flags & objf::skip_cel);
  obj_draw(g, 1);
  EXPECT_FALSE(o.flags & objf::skip_cel);
  auto pic = g.pic.buf;
  o.x = 80;
  obj_draw(g, 1);  // drawn already: nothing happens
  EXPECT_EQ(g.pic.buf, pic);
}

// cmd.position sets any place without a test. Drawn there, the cel is clipped to the
// picture: only pixels inside pic_buf are saved, drawn and restored.
TEST_F(DrawLists, PositionPartlyOutsideThePictureIsClipped) {
  for (size_t i = 0; i < g.pic.buf.size(); ++i) g.pic.buf[i] = uint8_t(0x40 | (i % 13));
  const auto picture = g.pic.buf;
  AnimObj& o = setup_obj(1, 1, 20, 100);
  o.pri = 15;
  o.flags |= objf::fixed_pri;
  obj_draw(g, 1);
  run("cmd.position", {1, 155, 4});  // right 5 columns and top 5 rows off the picture
  run("cmd.force.update", {1});
  for (int y = 0; y <= 4; ++y)
    for (int x = 155; x < kPicWidth; ++x) EXPECT_EQ(pix(x, y), 0xF1) << x << "," << y;
  EXPECT_EQ(pix(154, 4), picture[4 * kPicWidth + 154]);
  run("cmd.position", {1, 250, 255});  // wholly outside
  run("cmd.force.update", {1});
  EXPECT_EQ(g.pic.buf, picture);
  run("cmd.position", {1, 0, 255});  // wholly below the last row
  run("cmd.force.update", {1});
  EXPECT_EQ(g.pic.buf, picture);
  obj_erase(g, 1);
  EXPECT_EQ(g.pic.buf, picture);
}

class ScreenRefresh : public DrawLists {
 protected:
  void SetUp() override {
    DrawLists::SetUp();
    add_view(3, view_resource({solid_cel(6, 8, 1), solid_cel(6, 10, 1)}, {{0, 1}}));
    g.pic.buf.fill(0x4F);  // white, but the screen is still black
  }
  bool white(int px, int row) {
    return platform.surface_pixels()[size_t(row * kScreenWidth + 2 * px)] == palette[15];
  }
};

TEST_F(ScreenRefresh, UnionOfWhereTheObjectWasAndIs) {
  AnimObj& o = setup_obj(1, 3, 10, 50);
  o.cc = {6, 8};
  o.xc = 10;
  o.yc = 50;
  o.x = 12;
  o.y = 52;
  obj_set_cel(g, o, 1);
  object_region_update(g, o);
  EXPECT_EQ(o.cc.h, 10);
  for (int row = 40; row < 56; ++row)
    for (int x = 6; x < 22; ++x)
      EXPECT_EQ(white(x, row), x >= 10 && x <= 17 && row >= 43 && row <= 52) << x << "," << row;
}

TEST_F(ScreenRefresh, NothingWhileThePictureIsNotShown) {
  AnimObj& o = setup_obj(1, 3, 10, 50);
  g.screen.picture_shown = 0;
  o.cc = {3, 3};
  object_region_update(g, o);
  EXPECT_EQ(o.cc.w, 3);
  EXPECT_FALSE(white(10, 50));
}
// On the text screen the objects change in the picture only: drawing, erasing and forced
// updates paint nothing over the text, and the graphics screen shows them as they stand.
TEST_F(ScreenRefresh, NothingOnTheTextScreen) {
  const struct {
    const char* command;
    bool drawn_before, drawn_after;
  } cases[] = {{"cmd.draw", false, true}, {"cmd.erase", true, false}, {"cmd.force.update", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    run("cmd.graphics", {});
    AnimObj& o = setup_obj(1, 3, 10, 50);
    run("cmd.erase", {1});
    if (c.drawn_before) run("cmd.draw", {1});
    run("cmd.text.screen", {});
    const uint16_t* px = platform.surface_pixels();
    const std::vector<uint16_t> text(px, px + size_t(kScreenWidth) * kScreenHeight);
    run(c.command, {1});
    EXPECT_EQ(std::vector<uint16_t>(px, px + text.size()), text);
    EXPECT_EQ((o.flags & objf::drawn) != 0, c.drawn_after);
    run("cmd.graphics", {});
    EXPECT_EQ(white(12, 48), !c.drawn_after);  // the object is colour 1 on the white picture
  }
}
}  // namespace
