// Motion: move to a point, follow the ego, wander, the block box, and control commands.
#include "view/view_commands.h"
#include "view_fixture.h"

namespace {
class Motion : public ViewTest {
 protected:
  void SetUp() override { add_view(1, plain_view(1, 1, 10, 10)); }
  AnimObj& drawn_obj(uint8_t n, int16_t x, int16_t y) {
    AnimObj& o = setup_obj(n, 1, x, y);
    obj_draw(g, n);
    return o;
  }
  // One interpreter cycle's object work: directions chosen, then the update.
  void cycle() {
    objs_motion(g);
    objs_update(g);
  }
};

TEST_F(Motion, MoveToOwnPositionEndsWithinTheCommand) {
  AnimObj& ego = drawn_obj(0, 40, 100);
  ego.step = 2;
  g.core.player_control = 1;
  g.state.vars[6] = 3;
  run("cmd.move.obj", {0, 40, 100, 7, 60});
  EXPECT_EQ(g.state.flags[60], 1);
  EXPECT_EQ(ego.step, 2);  // restored
  EXPECT_EQ(ego.mot, mot_normal);
  EXPECT_EQ(g.core.player_control, 1);
  EXPECT_EQ(g.state.vars[6], 0);
}

TEST_F(Motion, MoveEndsWithinTheStepSize) {
  AnimObj& o = drawn_obj(1, 40, 100);
  o.step = 1;
  run("cmd.move.obj", {1, 60, 100, 3, 61});
  EXPECT_EQ(o.step, 3);
  EXPECT_EQ(o.dir, 3);
  std::vector<int> xs;
  while (o.mot == mot_move && xs.size() < 20) {
    cycle();
    xs.push_back(o.x);
  }
  // 57 is 3 away: still away; 58 would be within 2 but the steps land on 43, 46, ... 58.
  EXPECT_EQ(xs.back(), 58);
  EXPECT_EQ(g.state.flags[61], 1);
  EXPECT_EQ(o.step, 1);
  EXPECT_EQ(o.dir, 0);
}

TEST_F(Motion, MoveStoppedByTheScreenEdgeEndsThere) {
  AnimObj& ego = drawn_obj(0, 6, 100);
  g.state.vars[20] = 250;  // a target past the right edge, from variables
  g.state.vars[21] = 100;
  g.state.vars[22] = 4;
  g.state.vars[6] = 0;
  run("cmd.move.obj.v", {0, 20, 21, 22, 62});
  EXPECT_EQ(g.core.player_control, 0);
  for (int i = 0; i < 60 && ego.mot == mot_move; ++i) cycle();
  EXPECT_EQ(ego.x, 150);
  EXPECT_EQ(g.state.vars[2], 2);
  EXPECT_EQ(g.state.flags[62], 1);
  EXPECT_EQ(g.core.player_control, 1);
}

TEST_F(Motion, FollowFirstHeadsForTheEgoThenDetoursAfterARefusedStep) {
  control_line(32, 34, 100, 0);  // a barrier in the follower's way, two steps ahead
  AnimObj& ego = drawn_obj(0, 100, 100);
  AnimObj& o = drawn_obj(1, 20, 100);
  o.step = 2;
  run("cmd.follow.ego", {1, 1, 63});  // distance below the step: the step counts
  EXPECT_EQ(o.u27, 2);
  EXPECT_EQ(o.u29, -1);
  cycle();
  EXPECT_EQ(o.dir, 3);
  EXPECT_EQ(o.u29, 0);
  EXPECT_EQ(o.x, 22);

  cycle();  // refused: its baseline would reach the barrier

  EXPECT_EQ(o.x, 22);
  cycle();                       // the refused step starts a detour
  EXPECT_NE(o.dir, 0);
  EXPECT_GE(o.u29, o.step);
  const int dist = (100 + 5 - (22 + 5)) / 2 + 1;  // half the distance, plus one
  EXPECT_LT(o.u29, dist);
  // The detour shrinks by the step size every step and then heads for the ego again.
  for (int i = 0; i < 100 && o.u29 != 0; ++i) cycle();
  EXPECT_EQ(o.u29, 0);

  o.x = ego.x + 1;  // within the distance: reached
  o.y = ego.y;
  objs_motion(g);
  EXPECT_EQ(g.state.flags[63], 1);
  EXPECT_EQ(o.mot, mot_normal);
  EXPECT_EQ(o.dir, 0);
}

// A detour's length is drawn below half the distance plus one until it reaches the step
// size, however many draws that takes; a step size no signed byte reaches ends the search.
TEST_F(Motion, DetourLengthIsDrawnUntilItReachesTheStep) {
  AnimObj& ego = setup_obj(0, 1, 145, 162);  // centre 150
  AnimObj& o = setup_obj(1, 1, 5, 100);      // centre 10: dist = (140 + 62) / 2 + 1 = 102
  (void)ego;
  o.step = 100;
  int off = 0;
  for (uint16_t seed = 1; seed <= 3000; ++seed) {
    g.logic.random_seed = seed;
    o.mot = mot_follow;
    o.u27 = 100;
    o.u29 = 0;
    o.flags |= objf::didnt_move;
    motion_follow(g, o);
    if (o.u29 < 100 || o.u29 >= 102) ++off;
    EXPECT_NE(o.dir, 0);
  }
  EXPECT_EQ(off, 0) << "detour lengths outside [step, dist)";

  o.x = -250;  // dist 229, above a step of 200 that a signed byte never reaches
  o.step = 200;
  o.u27 = 200;
  o.u29 = 0;
  o.flags |= objf::didnt_move;
  motion_follow(g, o);
  EXPECT_EQ(o.u29, 127);
}

TEST_F(Motion, WanderDrawsACountThenTurnsWhenItRunsOut) {
  AnimObj& o = drawn_obj(1, 70, 100);
  o.flags |= objf::ign_objs;
  run("cmd.wander", {1});
  EXPECT_EQ(o.mot, mot_wander);
  objs_motion(g);
  const uint8_t count = o.u27;
  EXPECT_GE(count, 6);
  EXPECT_LE(count, 50);
  const uint8_t dir = o.dir;
  for (int i = 0; i < count; ++i) {
    o.flags &= uint16_t(~objf::didnt_move);
    objs_motion(g);
    EXPECT_EQ(o.dir, dir) << "step " << i;
  }
  EXPECT_EQ(o.u27, 0);
  objs_motion(g);  // the count ran out: a new direction and a new count
  EXPECT_GE(o.u27, 6);
  o.u27 = 20;
  o.flags &= uint16_t(~objf::didnt_move);
  uint16_t seed = g.logic.random_seed;
  objs_motion(g);  // counting down draws nothing
  EXPECT_EQ(g.logic.random_seed, seed);
  o.flags |= objf::didnt_move;  // a step that left it in place turns it at once
  objs_motion(g);
  EXPECT_NE(g.logic.random_seed, seed);
  EXPECT_EQ(o.u27, 18);  // the count goes on: it is above 5
}

TEST_F(Motion, EgoWandersUnderProgramControlWithVariableSix) {
  AnimObj& ego = drawn_obj(0, 70, 100);
  g.core.player_control = 1;
  run("cmd.wander", {0});
  EXPECT_EQ(g.core.player_control, 0);
  objs_motion(g);
  EXPECT_EQ(g.state.vars[6], ego.dir);
}

TEST_F(Motion, StepTimeZeroNeverRunsTheMotion) {
  AnimObj& o = drawn_obj(1, 70, 100);
  o.st = o.stc = 0;
  run("cmd.wander", {1});
  o.dir = 3;
  for (int i = 0; i < 5; ++i) cycle();
  EXPECT_EQ(o.u27, 0);
  EXPECT_EQ(o.dir, 3);
  EXPECT_EQ(o.x, 75);
}

TEST_F(Motion, BlockBoxStopsAtItsBorder) {
  run("cmd.block", {20, 50, 100, 120});
  AnimObj& inside = drawn_obj(1, 60, 80);
  inside.step = 5;
  inside.dir = 3;
  for (int i = 0; i < 20; ++i) cycle();
  EXPECT_EQ(inside.x, 95);
  EXPECT_EQ(inside.dir, 0);

  AnimObj& outside = drawn_obj(2, 5, 60);
  outside.step = 5;
  outside.dir = 3;
  for (int i = 0; i < 20; ++i) cycle();
  EXPECT_EQ(outside.x, 20);  // on the border, which lies outside the box

  AnimObj& free = drawn_obj(3, 5, 110);
  run("cmd.ignore.blocks", {3});
  free.step = 5;
  free.dir = 3;
  for (int i = 0; i < 6; ++i) cycle();
  EXPECT_EQ(free.x, 35);
  run("cmd.unblock", {});
  EXPECT_EQ(g.view.block_on, 0);
}

TEST_F(Motion, DirToward) {
  EXPECT_EQ(dir_toward(10, 10, 10, 10, 1), 0);
  EXPECT_EQ(dir_toward(10, 10, 12, 10, 3), 0);
  EXPECT_EQ(dir_toward(10, 10, 13, 10, 3), 3);
  EXPECT_EQ(dir_toward(10, 10, 7, 7, 3), 8);
  EXPECT_EQ(dir_toward(10, 10, 10, 20, 3), 5);
  EXPECT_EQ(dir_toward(10, 10, 0, 20, 3), 6);
}

TEST_F(Motion, ControlCommandsForTheEgo) {
  AnimObj& ego = drawn_obj(0, 70, 100);
  ego.dir = 3;
  g.core.player_control = 1;
  run("cmd.stop.motion", {0});
  EXPECT_EQ(ego.dir, 0);
  EXPECT_EQ(g.core.player_control, 0);
  ego.mot = mot_wander;
  run("cmd.start.motion", {0});
  EXPECT_EQ(g.core.player_control, 1);
  EXPECT_EQ(ego.mot, mot_normal);
  run("cmd.program.control", {});
  EXPECT_EQ(g.core.player_control, 0);
  ego.mot = mot_follow;
  run("cmd.player.control", {});
  EXPECT_EQ(g.core.player_control, 1);
  EXPECT_EQ(ego.mot, mot_normal);
  g.state.vars[30] = 6;
  run("cmd.set.dir", {0, 30});
  run("cmd.get.dir", {0, 31});
  EXPECT_EQ(g.state.vars[31], 6);
  g.state.vars[30] = 4;
  run("cmd.step.size", {0, 30});
  EXPECT_EQ(ego.step, 4);
}
}  // namespace
