// Whole game runs: the ego walking and turning, barriers and pos_fix, edges, the room
// change, move.obj, priority bands, and erasing that gives the picture back.
#include "game_run.h"
#include "screen/screen.h"
#include "view_fixture.h"

namespace {
// View 1: four loops of two 20 x 12 cels; view 2: one loop of one 10 x 30 cel.
GameSpec game_with(const std::vector<uint8_t>& room1, const std::vector<uint8_t>& pic1,
                   const std::vector<uint8_t>& room2 = {0x00}) {
  GameSpec spec = minimal_game(logic0_rooms());
  spec_put(spec, ResType::logic, 1, logic_resource(room1, {}));
  spec_put(spec, ResType::logic, 2, logic_resource(room2, {}));
  spec_put(spec, ResType::picture, 1, pic1);
  spec_put(spec, ResType::view, 1, plain_view(4, 2, 20, 12));
  spec_put(spec, ResType::view, 2, plain_view(1, 1, 10, 30));
  return spec;
}

// A second object: animated, on view `view`, at (x, y), drawn.
LogicBuilder& second_obj(LogicBuilder& b, uint8_t n, uint8_t view, uint8_t x, uint8_t y) {
  b.cmd("cmd.load.view", {view}).cmd("cmd.animate.object", {n}).cmd("cmd.set.view", {n, view});
  return b.cmd("cmd.position", {n, x, y}).cmd("cmd.draw", {n});
}

int jint(const nlohmann::json& j, const char* key) { return j.at(key).get<int>(); }

TEST(GameRunView, EgoWalksByItsStepSizeAndTurnsByDirection) {
  LogicBuilder room;
  room_setup(room, 1, 60, 120);
  room.if_({test("isset", {5})}).cmd("cmd.assignn", {41, 3}).cmd("cmd.step.size", {0, 41}).end_if();
  GameRun r;
  r.run(game_with(room.code(), picture({})),
        "wait 2\nkey RIGHT\nwait 4\nstate a\nkey DOWN\nwait 3\nstate b\nquit\n", 100);
  const auto& a = r.obj_at("a", 0);
  const auto& b = r.obj_at("b", 0);
  EXPECT_EQ(jint(a, "dir"), 3);
  EXPECT_EQ(jint(a, "loop"), 0);
  EXPECT_GT(jint(a, "x"), 60);
  EXPECT_EQ((jint(a, "x") - 60) % 3, 0);
  EXPECT_EQ(jint(a, "y"), 120);
  EXPECT_EQ(jint(b, "dir"), 5);
  EXPECT_EQ(jint(b, "loop"), 2);
  EXPECT_EQ(jint(b, "x"), jint(a, "x"));
  const int cycles = jint(r.states.at("b"), "cycles") - jint(r.states.at("a"), "cycles");
  EXPECT_GT(cycles, 0);
  EXPECT_EQ(jint(b, "y") - jint(a, "y"), 3 * cycles);
}

TEST(GameRunView, BarrierStopsTheEgoAndRepositionIsFixed) {
  LogicBuilder room;
  room_setup(room, 1, 60, 100);
  room.if_({test("equal.n", {50, 25})});
  room.cmd("cmd.reposition.to", {0, 60, 90}).cmd("cmd.assignn", {6, 0});
  room.end_if();
  GameRun r;
  // A barrier line across row 90.
  r.run(game_with(room.code(), picture({0xF2, 0x00, 0xF6, 0, 90, 159, 90})),
        "wait 2\nkey UP\nwait 15\nstate a\nwait 15\nstate b\nquit\n", 100);
  EXPECT_EQ(jint(r.obj_at("a", 0), "y"), 91);  // walked up to the line and stopped there
  EXPECT_EQ(jint(r.obj_at("a", 0), "x"), 60);
  // Put on the line, it is moved to the first free place of the spiral: left, then down.
  EXPECT_EQ(jint(r.obj_at("b", 0), "x"), 59);
  EXPECT_EQ(jint(r.obj_at("b", 0), "y"), 91);
}

TEST(GameRunView, EdgesReachTheScripts) {
  LogicBuilder room;
  room_setup(room, 1, 5, 100);
  room.if_({test("isset", {5})});
  second_obj(room, 1, 2, 130, 140);
  room.cmd("cmd.assignn", {41, 3}).cmd("cmd.step.size", {1, 41}).cmd("cmd.set.dir", {1, 41});
  room.end_if();
  room.if_({test("greater.n", {2, 0})}).cmd("cmd.assignv", {60, 2}).end_if();
  room.if_({test("greater.n", {5, 0})}).cmd("cmd.assignv", {61, 4}).cmd("cmd.assignv", {62, 5});
  room.cmd("cmd.assignv", {63, 50}).end_if();
  GameRun r;
  r.run(game_with(room.code(), picture({})), "wait 1\nkey LEFT\nwait 30\nquit\n", 100);
  const GameState& s = r.game->state;
  EXPECT_EQ(s.vars[60], 4);  // the ego touched the left edge
  EXPECT_EQ(s.vars[61], 1);  // object 1 ...
  EXPECT_EQ(s.vars[62], 2);  // ... the right edge
  EXPECT_EQ(r.obj(0).x, 0);
  EXPECT_EQ(r.obj(1).x, 150);
}

TEST(GameRunView, RoomChangePlacesTheEgoOppositeAndRunsTheNewRoomAtOnce) {
  LogicBuilder room1;
  room_setup(room1, 1, 10, 100);
  room1.cmd("cmd.assignn", {45, 1}).cmd("cmd.set.horizon", {45});
  room1.if_({test("equal.n", {2, 4})}).cmd("cmd.assignv", {57, 50}).cmd("cmd.new.room", {2});
  room1.end_if();
  LogicBuilder room2;
  room2.if_({test("isset", {5})});
  room2.cmd("cmd.assignv", {56, 50}).cmd("cmd.assignv", {58, 0}).cmd("cmd.assignv", {59, 1});
  room2.cmd("cmd.assignv", {55, 16}).cmd("cmd.get.position", {0, 64, 65}).cmd("cmd.load.view", {1});
  room2.cmd("cmd.animate.object", {0}).cmd("cmd.set.view", {0, 1}).cmd("cmd.draw", {0});
  room2.end_if();
  GameRun r;
  r.run(game_with(room1.code(), picture({}), room2.code()),
        "wait 1\nkey LEFT\nwait 30\nstate end\nquit\n", 100);
  const GameState& s = r.game->state;
  EXPECT_EQ(s.vars[0], 2);
  EXPECT_EQ(s.vars[58], 2);
  EXPECT_EQ(s.vars[59], 1);  // the room it came from
  EXPECT_EQ(s.vars[55], 1);  // variable 16: the ego's view
  EXPECT_NE(s.vars[57], 0);
  EXPECT_EQ(s.vars[56], s.vars[57]);  // the new room ran in the cycle of the change
  EXPECT_EQ(s.vars[64], 140);         // entered at the right: 160 - 20
  EXPECT_EQ(s.vars[65], 100);
  EXPECT_LT(r.obj(0).x, 140);         // and walks on to the left in the new room
  EXPECT_EQ(r.game->view.horizon, 36);
  EXPECT_EQ(r.states.at("end").at("loaded").at("view"), nlohmann::json::array({1}));
}

TEST(GameRunView, MoveObjEndsWithItsFlag) {
  LogicBuilder room;
  room_setup(room, 1, 10, 60);
  room.if_({test("isset", {5})});
  second_obj(room, 1, 2, 20, 150);
  room.cmd("cmd.move.obj", {1, 100, 120, 2, 70});
  room.end_if();
  room.if_({test("isset", {70})}).cmd("cmd.assignv", {71, 50}).cmd("cmd.reset", {70}).end_if();
  GameRun r;
  r.run(game_with(room.code(), picture({})), "wait 80\nquit\n", 100);
  EXPECT_NE(r.game->state.vars[71], 0);  // the flag was seen set
  const AnimObj& o = r.obj(1);
  EXPECT_EQ(o.mot, mot_normal);
  EXPECT_EQ(o.step, 1);  // restored
  EXPECT_LE(std::abs(o.x - 100), 1);
  EXPECT_LE(std::abs(o.y - 120), 1);
}

// A green priority-12 block over rows 100..110 and columns 40..120.
std::vector<uint8_t> band_picture() {
  std::vector<uint8_t> ops = {0xF0, 0x02, 0xF2, 0x0C};
  for (uint8_t y = 100; y <= 110; ++y) ops.insert(ops.end(), {0xF6, 40, y, 120, y});
  return picture(ops);
}

// Object 1 (blue, rows 91..120 at column 70..79) behind the band, or in front when its
// priority is set to 13 after `cycle`.
GameRun& band_run(GameRun& r, bool in_front, bool erase) {
  LogicBuilder room;
  room_setup(room, 1, 10, 60);
  room.if_({test("isset", {5})});
  second_obj(room, 1, 2, 70, 120);
  room.end_if();
  if (in_front) room.if_({test("equal.n", {50, 5})}).cmd("cmd.set.priority", {1, 13}).end_if();
  if (erase)
    room.if_({test("equal.n", {50, 8})}).cmd("cmd.erase", {1}).cmd("cmd.erase", {0}).end_if();
  r.run(game_with(room.code(), band_picture()), "wait 12\nquit\n", 100);
  return r;
}

uint16_t screen_at(GameRun& r, int x, int y) {
  return r.platform.surface_pixels()[size_t((r.game->screen.picture_top + y) * kScreenWidth + 2 * x)];
}

TEST(GameRunView, PriorityBandHidesThenObjectShowsInFront) {
  GameRun behind, front;
  band_run(behind, false, false);
  band_run(front, true, false);
  EXPECT_EQ(screen_at(behind, 75, 105), palette[2]);  // the band covers the object
  EXPECT_EQ(screen_at(behind, 75, 95), palette[1]);   // above the band it shows
  EXPECT_EQ(screen_at(behind, 75, 115), palette[1]);
  EXPECT_EQ(screen_at(front, 75, 105), palette[1]);   // priority 13 is in front of 12
  EXPECT_EQ(front.game->pic.buf[105 * kPicWidth + 75], 0xD1);
}

TEST(GameRunView, ErasingGivesThePictureBackByteForByte) {
  GameRun drawn, erased;
  band_run(drawn, true, false);
  band_run(erased, true, true);
  EXPECT_NE(drawn.game->pic.buf, erased.game->pic.buf);
  // The same picture drawn alone, with no object on it.
  GameRun alone;
  LogicBuilder room;
  room.if_({test("isset", {5})});
  room.cmd("cmd.assignn", {40, 1}).cmd("cmd.load.pic", {40}).cmd("cmd.draw.pic", {40});
  room.cmd("cmd.show.pic").end_if();
  alone.run(game_with(room.code(), band_picture()), "wait 12\nquit\n", 100);
  EXPECT_EQ(erased.game->pic.buf, alone.game->pic.buf);
  EXPECT_EQ(screen_at(erased, 75, 95), palette[15]);  // and the screen shows it again
}
}  // namespace
