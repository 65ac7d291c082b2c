// The per-cycle update: loop choice, cel cycling and the movement step with its edges.
#include "view/view_commands.h"
#include "view_fixture.h"

namespace {
// Checks what one update pass does to an animated object: the loop it turns to, the cel it shows
// and where its step takes it. Each test places an object, sets its fields directly or through
// script commands, runs the update and reads back the object and the game's variables and flags;
// only the cel advance is also called by itself. Views 1, 2, 4 and 5 have as many loops as their
// number, with four 10 x 10 cels in each loop, so the view number picks the loop count.
class Update : public ViewTest {
 protected:
  void SetUp() override {
    add_view(1, plain_view(1, 4, 10, 10));
    add_view(2, plain_view(2, 4, 10, 10));
    add_view(4, plain_view(4, 4, 10, 10));
    add_view(5, plain_view(5, 4, 10, 10));
  }
  AnimObj& drawn_obj(uint8_t n, uint8_t view, int16_t x, int16_t y) {
    AnimObj& o = setup_obj(n, view, x, y);
    obj_draw(g, n);
    return o;
  }
};

struct AdvanceCase {
  uint8_t cyc, cel;
  uint8_t cel_after;
  bool ends;
};

// Cels run from 0 to 3. The end and reverse loop types finish on arriving at the last or first
// cel, not one advance later: from cel 2, cyc_end_loop shows 3 and ends at once. Type 7 is none of
// the four and leaves the cel alone.
TEST_F(Update, CelAdvanceByCycleType) {
  const AdvanceCase cases[] = {
      {cyc_normal, 0, 1, false},   {cyc_normal, 3, 0, false},   {cyc_end_loop, 1, 2, false},
      {cyc_end_loop, 2, 3, true},  {cyc_end_loop, 3, 3, true},  {cyc_rev_loop, 2, 1, false},
      {cyc_rev_loop, 1, 0, true},  {cyc_rev_loop, 0, 0, true},  {cyc_reverse, 2, 1, false},
      {cyc_reverse, 0, 3, false},  {7, 2, 2, false},
  };
  AnimObj& o = setup_obj(1, 1, 20, 100);
  for (const AdvanceCase& c : cases) {
    obj_set_cel(g, o, c.cel);
    o.cyc = c.cyc;
    // u27 holds the number of the flag to raise at the end. An ending also clears cycling and the
    // direction and puts the type back to normal, so all of these are set anew for each case.
    o.u27 = 40;
    o.dir = 5;
    o.flags |= objf::cycling;
    g.state.flags[40] = 0;
    cel_advance(g, o);
    SCOPED_TRACE(testing::Message() << "cycle " << int(c.cyc) << " from cel " << int(c.cel));
    EXPECT_EQ(o.c_cur, c.cel_after);
    EXPECT_EQ(g.state.flags[40], c.ends ? 1 : 0);
    EXPECT_EQ(bool(o.flags & objf::cycling), !c.ends);
    EXPECT_EQ(o.dir, c.ends ? 0 : 5);
    EXPECT_EQ(o.cyc, c.ends ? uint8_t(cyc_normal) : c.cyc);
  }
}

// The command holds back the first advance: from cel 2 the three updates show 2, 3, 3, and the
// flag rises with the 3. An object already on its last cel therefore still reports only on the
// second update.
TEST_F(Update, EndOfLoopSkipsOneAdvanceThenRunsToTheEnd) {
  AnimObj& o = drawn_obj(1, 1, 20, 100);
  obj_set_cel(g, o, 2);
  run("cmd.end.of.loop", {1, 30});
  std::vector<int> cels;
  for (int i = 0; i < 3; ++i) {
    objs_update(g);
    cels.push_back(o.c_cur);
    EXPECT_EQ(g.state.flags[30], i >= 1 ? 1 : 0);
  }
  EXPECT_EQ(cels, (std::vector<int>{2, 3, 3}));
  EXPECT_FALSE(o.flags & objf::cycling);

  obj_set_cel(g, o, 3);  // already on the last cel
  run("cmd.end.of.loop", {1, 31});
  objs_update(g);
  EXPECT_EQ(g.state.flags[31], 0);
  objs_update(g);
  EXPECT_EQ(g.state.flags[31], 1);
  EXPECT_EQ(o.c_cur, 3);

  obj_set_cel(g, o, 0);
  run("cmd.reverse.loop", {1, 32});
  objs_update(g);
  EXPECT_EQ(g.state.flags[32], 0);
  objs_update(g);
  EXPECT_EQ(g.state.flags[32], 1);
  EXPECT_EQ(o.c_cur, 0);
}

TEST_F(Update, CycleTimeCountsCyclesBetweenCels) {
  AnimObj& o = drawn_obj(1, 1, 20, 100);
  g.state.vars[50] = 2;
  run("cmd.cycle.time", {1, 50});
  std::vector<int> cels;
  for (int i = 0; i < 6; ++i) {
    objs_update(g);
    cels.push_back(o.c_cur);
  }
  // With a time of 2 the cel changes on every second update, the first one counting down only.
  EXPECT_EQ(cels, (std::vector<int>{0, 1, 1, 2, 2, 3}));
  g.state.vars[50] = 0;
  // A time of 0 stops the cels, though the object is still set to cycle.
  run("cmd.cycle.time", {1, 50});
  for (int i = 0; i < 4; ++i) objs_update(g);
  EXPECT_EQ(o.c_cur, 3);
  run("cmd.stop.cycling", {1});
  run("cmd.cycle.time", {1, 50});
}

// Two or three loops would take 0 for directions 2 to 4 and 1 for 6 to 8; this table shows it for
// view 2, where directions 0, 1 and 5 keep the loop.
TEST_F(Update, LoopChosenFromTheDirection) {
  struct Case {
    uint8_t view;
    std::vector<int> loops;  // loop after each direction 0..8, starting from loop 1
  };
  const Case cases[] = {
      {1, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {2, {1, 1, 0, 0, 0, 1, 1, 1, 1}},
      {4, {1, 3, 0, 0, 0, 2, 1, 1, 1}},
      {5, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    for (uint8_t d = 0; d <= 8; ++d) {
      AnimObj& o = setup_obj(1, c.view, 60, 100);
      o.flags |= objf::drawn;
      // Starting from loop 1 tells a loop that was kept from one that was set to 0. View 1 has no
      // loop 1 to start from.
      if (c.view != 1) obj_set_loop(g, o, 1);
      o.step = 0;  // turn without moving
      o.dir = d;
      objs_update(g);
      EXPECT_EQ(o.l_cur, c.loops[d]) << "view " << int(c.view) << " direction " << int(d);
      objs_erase(g);
    }
  }
}

TEST_F(Update, NoTurningWithFixedLoopOrStepTimeZero) {
  AnimObj& o = drawn_obj(1, 4, 60, 100);
  o.dir = 7;
  run("cmd.fix.loop", {1});
  objs_update(g);
  EXPECT_EQ(o.l_cur, 0);
  run("cmd.release.loop", {1});
  o.st = o.stc = 0;
  // Read here because the update above already ran with a direction and a step of 1.
  int16_t x = o.x;
  objs_update(g);
  EXPECT_EQ(o.l_cur, 0);  // the counter is not 1: no turn...
  EXPECT_EQ(o.x, x - 1);  // ...but a step every cycle
  objs_update(g);
  EXPECT_EQ(o.x, x - 2);
}

TEST_F(Update, StepTimeThreeStepsEveryThirdCycle) {
  AnimObj& o = drawn_obj(1, 1, 60, 100);
  g.state.vars[50] = 3;
  run("cmd.step.time", {1, 50});
  o.dir = 3;
  std::vector<int> xs;
  for (int i = 0; i < 6; ++i) {
    objs_update(g);
    xs.push_back(o.x);
  }
  // The command restarts the countdown at 3, so the steps fall on the third and sixth updates.
  EXPECT_EQ(xs, (std::vector<int>{60, 60, 61, 61, 61, 62}));
}

struct EdgeCase {
  const char* what;
  int16_t x, y;
  uint8_t dir, step;
  bool ign_horizon;
  int16_t x_after, y_after;
  uint8_t edge;
};

// The object is 10 x 10, so x stops at 160 - 10 = 150 and y at 9, where the cel's top touches row
// 0. For the right edge, 148 + 3 = 151 is cut back to 150 with code 2. Reaching the horizon counts
// as crossing it: 39 - 3 = 36 gives 37.
TEST_F(Update, EdgesAndHorizon) {
  g.view.horizon = 36;
  const EdgeCase cases[] = {
      {"left", 1, 100, 7, 3, false, 0, 100, 4},
      {"right", 148, 100, 3, 3, false, 150, 100, 2},
      {"bottom", 60, 166, 5, 3, false, 60, 167, 3},
      {"horizon", 60, 39, 1, 3, false, 60, 37, 1},
      {"top, ignoring the horizon", 60, 11, 1, 3, true, 60, 9, 1},
      {"corner: the vertical code wins", 1, 166, 6, 3, false, 0, 167, 3},
      {"inside", 60, 100, 4, 2, false, 62, 102, 0},
  };
  for (const EdgeCase& c : cases) {
    // Object 0 reports its edge in variable 2; another object leaves its number in 4 and the edge
    // in 5. The 99s show that an update clears the variables it does not fill.
    for (uint8_t n : {0, 7}) {
      objs_erase(g);
      objs_init(g, 16);
      AnimObj& o = drawn_obj(n, 1, c.x, c.y);
      if (c.ign_horizon) o.flags |= objf::ign_horizon;
      o.x = c.x;  // drawing may have fixed the position
      o.y = c.y;
      o.dir = c.dir;
      o.step = c.step;
      g.state.vars[2] = g.state.vars[4] = g.state.vars[5] = 99;
      objs_update(g);
      SCOPED_TRACE(testing::Message() << c.what << ", object " << int(n));
      EXPECT_EQ(o.x, c.x_after);
      EXPECT_EQ(o.y, c.y_after);
      EXPECT_EQ(g.state.vars[2], n == 0 ? c.edge : 0);
      EXPECT_EQ(g.state.vars[4], n == 0 || c.edge == 0 ? 0 : 7);
      EXPECT_EQ(g.state.vars[5], n == 0 ? 0 : c.edge);
    }
  }
}

TEST_F(Update, RefusedStepStaysAndIsFixedWithoutAnEdge) {
  control_line(0, 160, 101, 0);  // a barrier right under the baseline
  AnimObj& o = drawn_obj(7, 1, 60, 100);
  AnimObj& other = drawn_obj(8, 2, 90, 100);
  o.dir = 5;
  o.step = 1;
  other.dir = 7;  // walks into object 7's right side on the same baseline
  // 90 - 20 = 70 is the column just after object 7's cel (60 to 69). Touching counts as a
  // collision; a step of 19 leaves column 70 free.
  other.step = 20;
  objs_update(g);
  EXPECT_EQ(o.x, 60);
  EXPECT_EQ(o.y, 100);
  EXPECT_EQ(other.x, 90);
  EXPECT_EQ(other.y, 100);
  EXPECT_EQ(g.state.vars[4], 0);
  EXPECT_EQ(g.state.vars[5], 0);
  other.step = 19;  // one pixel of gap is enough
  objs_update(g);
  EXPECT_EQ(other.x, 71);
}

TEST_F(Update, RepositionedObjectIsTestedWithoutItsStep) {
  AnimObj& o = drawn_obj(1, 1, 60, 100);
  o.dir = 3;
  o.step = 5;
  run("cmd.reposition.to", {1, 30, 120});
  // The first update uses up the reposition flag and leaves out the step of 5; the second moves
  // normally, from 30 to 35.
  objs_update(g);
  EXPECT_EQ(o.x, 30);
  EXPECT_EQ(o.y, 120);
  EXPECT_FALSE(o.flags & objf::repos);
  objs_update(g);
  EXPECT_EQ(o.x, 35);
}

TEST_F(Update, EgoWaterRestrictionLastsOnePass) {
  AnimObj& ego = drawn_obj(0, 1, 60, 100);
  run("cmd.obj.on.water", {0});
  AnimObj& other = drawn_obj(1, 1, 20, 120);
  run("cmd.obj.on.land", {1});
  // One pass drops object 0's water restriction, so it must be given again before each update that
  // needs it. Object 1's land restriction stays.
  objs_update(g);
  EXPECT_FALSE(ego.flags & objf::on_water);
  EXPECT_TRUE(other.flags & objf::on_land);
}
}  // namespace
