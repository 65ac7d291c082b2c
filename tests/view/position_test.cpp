// Positioning: control lines under the baseline, collisions, pos_fix and its commands.
#include "view/view_commands.h"
#include "view_fixture.h"

namespace {
class Position : public ViewTest {
 protected:
  void SetUp() override {
    add_view(1, plain_view(1, 1, 4, 10));
    add_view(2, plain_view(1, 1, 1, 1));
  }
  // Row 100, columns 20..23: the ego's baseline, with the given control nibbles.
  bool check(std::vector<uint8_t> controls, uint16_t flags = 0, bool fixed15 = false) {
    for (int i = 0; i < 4; ++i) pix(20 + i, 100) = uint8_t(controls[size_t(i)] << 4);
    AnimObj& ego = g.view.objs[0];
    ego.flags = uint16_t(objf::animated | flags | (fixed15 ? objf::fixed_pri : 0));
    ego.pri = fixed15 ? 15 : 0;
    return control_check(g, ego);
  }
};

struct ControlCase {
  const char* what;
  std::vector<uint8_t> controls;
  uint16_t flags;
  bool fixed15, passes, water, signal;
};

TEST_F(Position, ControlCheck) {
  setup_obj(0, 1, 20, 100);
  const ControlCase cases[] = {
      {"plain band", {4, 4, 4, 4}, 0, false, true, false, false},
      {"barrier", {4, 0, 4, 4}, 0, false, false, false, false},
      {"barrier, ignoring blocks", {4, 0, 4, 4}, objf::ign_blocks, false, false, false, false},
      {"conditional barrier", {4, 4, 1, 4}, 0, false, false, false, false},
      {"conditional barrier, ignoring blocks", {4, 4, 1, 4}, objf::ign_blocks, false, true,
       false, false},
      {"one pixel on a signal", {4, 4, 4, 2}, 0, false, true, false, true},
      {"all water", {3, 3, 3, 3}, 0, false, true, true, false},
      {"all water, on land only", {3, 3, 3, 3}, objf::on_land, false, false, true, false},
      {"part water, on water only", {3, 3, 4, 3}, objf::on_water, false, false, false, false},
      {"part water counts as land", {3, 3, 4, 3}, objf::on_land, false, true, false, false},
      {"all water, on water only", {3, 3, 3, 3}, objf::on_water, false, true, true, false},
      {"priority 15 stands on a barrier", {0, 0, 0, 2}, 0, true, true, false, false},
  };
  for (const ControlCase& c : cases) {
    g.state.flags[0] = g.state.flags[3] = 7;
    EXPECT_EQ(check(c.controls, c.flags, c.fixed15), c.passes) << c.what;
    EXPECT_EQ(g.state.flags[0], c.water) << c.what;
    EXPECT_EQ(g.state.flags[3], c.signal) << c.what;
  }
}

TEST_F(Position, PriorityFollowsTheRowUnlessFixed) {
  AnimObj& o = setup_obj(1, 1, 20, 100);
  control_check(g, o);
  EXPECT_EQ(o.pri, 9);  // rows 96..107
  run("cmd.set.priority", {1, 4});
  o.y = 160;
  control_check(g, o);
  EXPECT_EQ(o.pri, 4);
  run("cmd.get.priority", {1, 40});
  EXPECT_EQ(g.state.vars[40], 4);
  run("cmd.release.priority", {1});
  control_check(g, o);
  EXPECT_EQ(o.pri, 14);
}

TEST_F(Position, CollisionsSideBySideAndAcrossBaselines) {
  AnimObj& a = setup_obj(1, 1, 20, 100);
  AnimObj& b = setup_obj(2, 1, 24, 100);
  a.flags |= objf::drawn;
  b.flags |= objf::drawn;
  EXPECT_TRUE(obj_collides(g, a));  // no gap between the cels
  b.x = 25;
  EXPECT_FALSE(obj_collides(g, a));  // one pixel of gap
  b.x = 22;
  b.y = 104;
  EXPECT_FALSE(obj_collides(g, a));  // different baselines
  a.yc = 102;
  b.yc = 101;  // a was below b when last shown, and is above it now: it walked through
  EXPECT_TRUE(obj_collides(g, a));
  run("cmd.ignore.objects", {2});
  EXPECT_FALSE(obj_collides(g, a));
  run("cmd.observe.objects", {2});
  b.flags &= uint16_t(~objf::drawn);
  EXPECT_FALSE(obj_collides(g, a));  // only drawn objects are in the way
}

TEST_F(Position, PosFixSpiralOrder) {
  // Bar every place but one and check that the spiral reaches the free one first
  // among the others: the order is (x, y), (x-1, y), (x-1, y+1), (x, y+1), (x+1, y+1),
  // (x+1, y), (x+1, y-1), (x, y-1), (x-1, y-1), (x-2, y-1).
  const std::pair<int, int> order[] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0},
                                       {1, -1}, {0, -1}, {-1, -1}, {-2, -1}};
  for (size_t k = 0; k < std::size(order); ++k) {
    for (size_t i = 0; i < g.pic.buf.size(); ++i) g.pic.buf[i] = 0x00;  // barriers
    for (size_t j = k; j < std::size(order); ++j) pix(50 + order[j].first, 100 + order[j].second) = 0x40;
    AnimObj& o = setup_obj(1, 2, 50, 100);  // one pixel wide: each place is one pixel
    pos_fix(g, o);
    EXPECT_EQ(o.x, 50 + order[k].first) << k;
    EXPECT_EQ(o.y, 100 + order[k].second) << k;
  }
}

TEST_F(Position, PosFixGivesUpOnAFullyBarredPicture) {
  g.pic.buf.fill(0x00);
  AnimObj& o = setup_obj(1, 1, 50, 100);
  pos_fix(g, o);
  EXPECT_EQ(o.x, 50);
  EXPECT_EQ(o.y, 100);
  AnimObj& wide = setup_obj(2, 1, 50, 100);
  wide.xs = 200;  // wider than the picture: no position is valid at all
  pos_fix(g, wide);
  EXPECT_EQ(wide.x, 50);
  run("cmd.reposition.to", {1, 255, 255});  // from the farthest place a script can name
  EXPECT_EQ(o.x, 255);
  EXPECT_EQ(o.y, 255);
}

TEST_F(Position, PosFixFindsTheLastFreeCornerFromFarAway) {
  g.pic.buf.fill(0x00);
  for (int c = 0; c < 4; ++c) pix(c, 9) = 0x40;  // the only place: (0, 9), top left
  AnimObj& o = setup_obj(1, 1, 50, 100);
  o.flags |= objf::ign_horizon;
  run("cmd.reposition.to", {1, 200, 250});
  EXPECT_EQ(o.x, 0);
  EXPECT_EQ(o.y, 9);
}

TEST_F(Position, PosFixMovesBelowTheHorizonFirst) {
  g.view.horizon = 60;
  AnimObj& o = setup_obj(1, 1, 50, 30);
  pos_fix(g, o);
  EXPECT_EQ(o.y, 61);
  AnimObj& free = setup_obj(2, 1, 80, 30);
  free.flags |= objf::ign_horizon;
  pos_fix(g, free);
  EXPECT_EQ(free.y, 30);
}

TEST_F(Position, NoViewMeansNoCelIsRead) {
  AnimObj& o = g.view.objs[3];
  o.xs = 12;  // stale size, no cel
  o.x = 20;
  o.y = 100;
  control_line(0, 160, 100, 0);
  EXPECT_TRUE(control_check(g, o));
  run("cmd.reposition.to", {3, 30, 90});
  EXPECT_EQ(o.x, 30);
  EXPECT_EQ(o.y, 90);
}

TEST_F(Position, RepositionTakesSignedAmounts) {
  AnimObj& o = setup_obj(1, 1, 3, 100);
  g.state.vars[30] = uint8_t(-5);
  g.state.vars[31] = 0;
  run("cmd.reposition", {1, 30, 31});
  EXPECT_EQ(o.x, 0);
  EXPECT_TRUE(o.flags & objf::repos);
  o.x = 100;
  g.state.vars[30] = 200;  // -56
  run("cmd.reposition", {1, 30, 31});
  EXPECT_EQ(o.x, 44);
}

TEST_F(Position, PositionCommandsAndDistance) {
  AnimObj& a = setup_obj(1, 1, 0, 0);
  AnimObj& b = setup_obj(2, 1, 0, 0);
  run("cmd.position", {1, 10, 100});
  EXPECT_EQ(a.xc, 10);
  EXPECT_EQ(a.yc, 100);
  g.state.vars[30] = 40;
  g.state.vars[31] = 120;
  run("cmd.position.v", {2, 30, 31});
  run("cmd.get.position", {2, 32, 33});
  EXPECT_EQ(g.state.vars[32], 40);
  EXPECT_EQ(g.state.vars[33], 120);
  run("cmd.distance", {1, 2, 34});
  EXPECT_EQ(g.state.vars[34], 255);  // neither is drawn
  a.flags |= objf::drawn;
  b.flags |= objf::drawn;
  run("cmd.distance", {1, 2, 34});
  EXPECT_EQ(g.state.vars[34], 50);
  b.xs = 250;
  b.x = 250;
  b.y = 250;
  run("cmd.distance", {1, 2, 34});
  EXPECT_EQ(g.state.vars[34], 254);
}

TEST_F(Position, InBlockExcludesItsBorder) {
  run("cmd.block", {20, 50, 100, 120});
  EXPECT_TRUE(in_block(g, 21, 51));
  EXPECT_FALSE(in_block(g, 20, 60));
  EXPECT_FALSE(in_block(g, 60, 120));
  EXPECT_FALSE(in_block(g, uint16_t(-1), 60));
}
}  // namespace
