// The object table: selection of view, loop and cel with their adjustments and errors.
#include <functional>

#include "view/objects_json.h"
#include "view/view_commands.h"
#include "view_fixture.h"

namespace {
// Checks the object table by calling the obj_ functions directly and by running single script
// commands, with no whole game around them. Each test puts an object on one of two fixture views,
// changes its selection and reads the record, the picture buffer or the script variables. The
// views differ in loop count, cel count and size, so a new selection can force a fallback, a move
// or an error. An error ends in a trap that releases every loaded view, so views have to be added
// again before further use.
class ObjTable : public ViewTest {
 protected:
  void SetUp() override {
    // View 1: four loops of 5, 3, 0 and 2 cels, 10 x 20; view 2: two loops of 2 cels, 30 x 40.
    std::vector<CelSpec> pool;
    // Each loop lists indexes into the shared pool: loop 0 takes 0 to 4, loop 1 takes 5 to 7, loop
    // 2 stays empty and loop 3 takes 8 and 9.
    std::vector<std::vector<int>> loops;
    for (int cels : {5, 3, 0, 2}) {
      loops.emplace_back();
      for (int c = 0; c < cels; ++c) {
        loops.back().push_back(int(pool.size()));
        pool.push_back(solid_cel(10, 20, uint8_t(1 + c)));
      }
    }
    add_view(1, view_resource(pool, loops));
    add_view(2, plain_view(2, 2, 30, 40));
  }
};

TEST_F(ObjTable, InitNumbersEveryRecordAndClearsTheRest) {
  // Leftover values in a record that stays within the new size, so the zeros checked below must
  // come from the init.
  g.view.objs[3].x = 77;
  g.view.objs[3].flags = 0x70;
  objs_init(g, 5);
  ASSERT_EQ(g.view.objs.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(g.view.objs[size_t(i)].num, i);
    EXPECT_EQ(g.view.objs[size_t(i)].x, 0);
    EXPECT_EQ(g.view.objs[size_t(i)].flags, 0);
    EXPECT_FALSE(g.view.objs[size_t(i)].v);
  }
}

TEST_F(ObjTable, NewViewKeepsLoopAndCelWhereTheyExist) {
  AnimObj& o = setup_obj(1, 1, 20, 100);
  obj_set_loop(g, o, 3);
  obj_set_cel(g, o, 1);
  obj_set_view(g, o, 2);  // two loops: loop 3 does not exist, cel 1 does
  // The two fallbacks are separate: the missing loop becomes 0 while cel 1 is kept.
  EXPECT_EQ(o.l_cur, 0);
  EXPECT_EQ(o.c_cur, 1);
  obj_set_view(g, o, 1);
  obj_set_loop(g, o, 0);
  obj_set_cel(g, o, 4);
  obj_set_view(g, o, 2);  // loop 0 kept, but it has only 2 cels
  EXPECT_EQ(o.l_cur, 0);
  EXPECT_EQ(o.c_cur, 0);
  EXPECT_EQ(o.xs, 30);
  EXPECT_EQ(o.ys, 40);
}

TEST_F(ObjTable, WiderCelAtTheRightEdgeMovesTheObjectLeft) {
  AnimObj& o = setup_obj(1, 1, 145, 100);
  EXPECT_EQ(o.x, 145);
  EXPECT_FALSE(o.flags & objf::repos);
  obj_set_view(g, o, 2);
  // At x 145 a 10-wide cel ends on column 154 and fits, but a 30-wide one would end on 174, so x
  // becomes 160 - 30 = 130.
  EXPECT_EQ(o.x, 130);  // right edge on column 159
  EXPECT_TRUE(o.flags & objf::repos);
}

TEST_F(ObjTable, TallerCelAtTheTopMovesTheBaselineDown) {
  g.view.horizon = 20;
  AnimObj& o = setup_obj(1, 1, 10, 25);
  obj_set_view(g, o, 2);  // 40 rows: the top would be above row 0
  // y is the bottom row, so a 40-row cel at y 25 would start at row -14; y 39 puts its top on row
  // 0, and that is already below horizon 20.
  EXPECT_EQ(o.y, 39);
  EXPECT_TRUE(o.flags & objf::repos);

  g.view.horizon = 60;
  AnimObj& p = setup_obj(2, 1, 10, 25);
  obj_set_view(g, p, 2);
  EXPECT_EQ(p.y, 61);  // one row below the horizon, which is lower than 39
  AnimObj& q = setup_obj(3, 1, 10, 25);
  q.flags |= objf::ign_horizon;
  obj_set_view(g, q, 2);
  // With the horizon ignored only the top of the screen limits the object, so it stops at 39 and
  // not 61.
  EXPECT_EQ(q.y, 39);
}

TEST_F(ObjTable, SelectionErrors) {
  struct Case {
    const char* what;
    std::function<void(AnimObj&)> act;
    int code;
    // Expected in variable 18. Refused loops and cels report the object's number, 4, as the cases
    // asking for cel 5 and loop 2 show; the other cases report the view or object number passed
    // in.
    int value;
  };
  const std::vector<Case> cases = {
      {"view not loaded", [&](AnimObj& o) { obj_set_view(g, o, 9); }, 3, 9},
      {"loop without a view", [&](AnimObj& o) { obj_set_loop(g, o, 0); }, 6, 4},
      {"cel without a view", [&](AnimObj& o) { obj_set_cel(g, o, 0); }, 10, 4},
      {"loop equal to the loop count",
       [&](AnimObj& o) {
         // The view must be set first, or the call would end in error 6 for a missing view. Loops
         // run from 0 to 3, so 4 is the first one refused.
         obj_set_view(g, o, 1);
         obj_set_loop(g, o, 4);
       },
       5, 4},
      {"cel past the loop",
       [&](AnimObj& o) {
         obj_set_view(g, o, 1);
         // Loop 0 has cels 0 to 4, so 5 is the first number past its end.
         obj_set_cel(g, o, 5);
       },
       8, 4},
      {"empty loop", [&](AnimObj& o) {
         obj_set_view(g, o, 1);
         // Loop 2 is within the loop count, so this is not error 5; it fails with the cel error
         // because there is no cel to select.
         obj_set_loop(g, o, 2);
       },
       8, 4},
      {"animate past the table", [&](AnimObj&) { obj_animate(g, 16); }, 13, 16},
      {"draw past the table", [&](AnimObj&) { obj_draw(g, 16); }, 19, 16},
      {"draw without a view", [&](AnimObj&) { obj_draw(g, 4); }, 20, 4},
      {"erase past the table", [&](AnimObj&) { obj_erase(g, 16); }, 12, 16},
      {"discard a view not loaded", [&](AnimObj&) { view_discard(g, 7); }, 1, 7},
  };
  for (const Case& c : cases) {
    SetUp();  // the trap discards every view
    // Blank records for each case: object 4 must have no view left from the case before, or the
    // cases without a view would not fail. The reference is taken after this call because the init
    // rebuilds the table.
    objs_init(g, 16);
    AnimObj& o = g.view.objs[4];
    EXPECT_EQ(error_of([&] { c.act(o); }), c.code) << c.what;
    EXPECT_EQ(g.state.vars[17], c.code) << c.what;
    EXPECT_EQ(g.state.vars[18], c.value) << c.what;
    EXPECT_EQ(g.view.view_list, nullptr) << c.what;
  }
}

TEST_F(ObjTable, FailedSetViewKeepsWhatItAssigned) {
  add_view(3, view_resource({}, {}));  // no loops at all
  AnimObj& o = setup_obj(1, 1, 10, 100);
  EXPECT_EQ(error_of([&] { obj_set_view(g, o, 3); }), 5);
  // The view number and loop total are stored before the loop is selected, and the error does not
  // roll them back.
  EXPECT_EQ(o.v_cur, 3);
  EXPECT_EQ(o.l_total, 0);
}

TEST_F(ObjTable, AnimateLeavesAnAnimatedObjectAlone) {
  AnimObj& o = g.view.objs[5];
  o.flags = objf::ign_objs | objf::drawn;
  o.mot = mot_wander;
  o.cyc = cyc_reverse;
  o.dir = 3;
  obj_animate(g, 5);
  // The flags are replaced, not added to, so ign_objs and drawn are gone.
  EXPECT_EQ(o.flags, objf::animated | objf::cycling | objf::update);
  EXPECT_EQ(o.mot, mot_normal);
  EXPECT_EQ(o.cyc, cyc_normal);
  EXPECT_EQ(o.dir, 0);
  o.flags |= objf::ign_objs;
  o.mot = mot_wander;
  o.dir = 3;
  // The animated flag is now set, so this second call must change nothing, even though motion and
  // direction differ from the defaults.
  obj_animate(g, 5);
  EXPECT_EQ(o.flags, objf::animated | objf::cycling | objf::update | objf::ign_objs);
  EXPECT_EQ(o.mot, mot_wander);
  EXPECT_EQ(o.dir, 3);
}

TEST_F(ObjTable, Queries) {
  AnimObj& o = setup_obj(1, 1, 10, 100);
  obj_set_loop(g, o, 1);
  obj_set_cel(g, o, 2);
  run("cmd.current.view", {1, 30});
  run("cmd.current.loop", {1, 31});
  run("cmd.current.cel", {1, 32});
  run("cmd.num.of.loops", {1, 33});
  run("cmd.last.cel", {1, 34});
  EXPECT_EQ(g.state.vars[30], 1);
  EXPECT_EQ(g.state.vars[31], 1);
  EXPECT_EQ(g.state.vars[32], 2);
  EXPECT_EQ(g.state.vars[33], 4);
  EXPECT_EQ(g.state.vars[34], 2);
  obj_set_loop(g, o, 0);
  run("cmd.last.cel", {1, 34});
  EXPECT_EQ(g.state.vars[34], 4);
  o.l = view_loop(*o.v, 2);  // a loop of no cels (which set.loop itself refuses)
  run("cmd.last.cel", {1, 34});
  EXPECT_EQ(g.state.vars[34], 255);
  // An object without a view has no loop to read: the variable is left as it was.
  ASSERT_EQ(g.view.objs.at(2).v, nullptr);
  g.state.vars[35] = 77;
  run("cmd.last.cel", {2, 35});
  EXPECT_EQ(g.state.vars[35], 77);
}

TEST_F(ObjTable, SetCelCommandCancelsTheSkippedAdvance) {
  AnimObj& o = setup_obj(1, 1, 10, 100);
  o.flags |= objf::skip_cel;
  obj_set_cel(g, o, 1);
  EXPECT_TRUE(o.flags & objf::skip_cel);  // the internal selection keeps it
  g.state.vars[50] = 3;
  // The second argument names variable 50, so the cel selected is 3.
  run("cmd.set.cel.v", {1, 50});
  EXPECT_EQ(o.c_cur, 3);
  EXPECT_FALSE(o.flags & objf::skip_cel);
}

TEST_F(ObjTable, UnanimateAllThenAnimateAndDrawShowsAgain) {
  AnimObj& o = setup_obj(1, 1, 30, 100);
  obj_draw(g, 1);
  auto drawn_pic = g.pic.buf;
  run("cmd.unanimate.all", {});
  EXPECT_FALSE(o.flags & (objf::animated | objf::drawn));
  EXPECT_EQ(pix(30, 100), 0x40);  // erased from the picture
  EXPECT_EQ(o.x, 30);
  EXPECT_EQ(o.v_cur, 1);
  // No view or position is set again: unanimating cleared flags but kept both in the record, so
  // these two calls are enough to restore the same picture bytes.
  obj_animate(g, 1);
  obj_draw(g, 1);
  EXPECT_EQ(g.pic.buf, drawn_pic);
}

// Commands that leave the object number unchecked do nothing for a number past the table.
TEST_F(ObjTable, ObjectPastTheTableIsIgnored) {
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> cmds = {
      {"cmd.set.view", {16, 1}},      {"cmd.set.loop", {200, 0}},     {"cmd.set.cel", {16, 0}},
      {"cmd.position", {16, 5, 5}},   {"cmd.reposition.to", {255, 5, 5}},
      {"cmd.get.position", {16, 40, 41}}, {"cmd.current.view", {16, 40}},
      {"cmd.last.cel", {16, 40}},     {"cmd.set.dir", {16, 41}},      {"cmd.move.obj", {16, 1, 1, 1, 60}},
      {"cmd.follow.ego", {16, 1, 61}}, {"cmd.end.of.loop", {16, 62}}, {"cmd.stop.update", {16}},
      {"cmd.distance", {16, 0, 42}},  {"cmd.set.priority", {16, 4}}, {"cmd.stop.motion", {250}},
      {"cmd.step.time", {16, 41}},    {"cmd.ignore.objects", {16}},   {"cmd.wander", {16}}};
  g.state.vars.fill(VarByte(9));
  g.state.flags.fill(VarByte(1));
  const auto vars = g.state.vars;
  const auto flags = g.state.flags;
  const auto pic = g.pic.buf;
  for (const auto& [h, args] : cmds) {
    CodePos end = run(h, args);
    EXPECT_EQ(end, CodePos(2 + args.size()));
  }
  EXPECT_EQ(g.state.vars, vars);
  EXPECT_EQ(g.state.flags, flags);
  EXPECT_EQ(g.pic.buf, pic);
  EXPECT_EQ(g.view.objs.size(), 16u);
}
}  // namespace

namespace {
TEST_F(ObjTable, ObjectsAsJson) {
  AnimObj& o = setup_obj(2, 1, 33, 120);
  obj_set_loop(g, o, 1);
  obj_set_cel(g, o, 2);
  o.dir = 4;
  o.mot = mot_follow;
  o.cyc = cyc_reverse;
  o.step = 3;
  const nlohmann::json j = objects_json(g);
  ASSERT_EQ(j.size(), 16u);
  // Motion and cycle are written as the numbers of their enum values. Priority and flags are read
  // from the object because the setup, not this test, decides them. The whole record is compared,
  // so an added or missing key fails too.
  const nlohmann::json want = {{"num", 2},    {"x", 33},    {"y", 120},   {"view", 1},
                               {"loop", 1},   {"cel", 2},   {"priority", o.pri},
                               {"step", 3},   {"dir", 4},   {"motion", 2}, {"cycle", 3},
                               {"flags", o.flags}};
  EXPECT_EQ(j[2], want);
  EXPECT_EQ(j[0]["num"], 0);
  EXPECT_EQ(loaded_view_numbers(g), nlohmann::json::array({1, 2}));
}

// The update pass selects loops itself: turning onto a loop of no cels raises error 8
// there, and the trap's release of every view leaves the object out of the next pass.
TEST_F(ObjTable, TurningOntoAnEmptyLoopRaisesFromTheUpdate) {
  AnimObj& o = setup_obj(1, 1, 30, 100);
  obj_draw(g, 1);
  o.dir = 5;  // four loops: down is loop 2, which has no cels
  EXPECT_EQ(error_of([&] { objs_update(g); }), 8);
  EXPECT_FALSE(o.c);
  objs_update(g);
  // The baseline has not moved, so neither the pass that raised the error nor the one after it
  // took a step down.
  EXPECT_EQ(o.y, 100);
}
}  // namespace
