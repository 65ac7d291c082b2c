// The loaded-view list read from game files, its cut on discard, and released views.
#include "bytecode/logic_builder.h"
#include "run/room_change.h"
#include "run/run.h"
#include "support/test_game.h"
#include "view/view_commands.h"
#include "view_fixture.h"

namespace {
class ViewFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    GameSpec spec = minimal_game({0x00});
    for (uint8_t n : {5, 9, 12}) spec_put(spec, ResType::view, n, view_for(n));
    for (uint8_t room : {3, 4}) spec_put(spec, ResType::logic, room, logic_resource({0x00}, {}));
    Settings s;
    s.game_dir = make_game(dir, spec);
    game = std::make_unique<Game>(platform, s);
    testing::internal::CaptureStdout();
    game_init(g());
    g().core.recovery_ready = true;
    room_change(g(), 3);  // turns the script log on
    testing::internal::GetCapturedStdout();
  }
  void TearDown() override { game_shutdown(g()); }
  // View n: two loops sharing one mirrored cel of n / 3 pixels, then a plain loop.
  static std::vector<uint8_t> view_for(uint8_t n) {
    CelSpec shared{10, 3, 0x80, {{0x02, uint8_t(0x60 | (n / 3)), 0x91}, {0x1A}, {0x33}}};
    return view_resource({shared, solid_cel(6, 6, 4)}, {{0}, {0}, {1}});
  }
  Game& g() { return *game; }
  std::vector<int> list() {
    std::vector<int> out;
    for (ViewEntry* e = g().view.view_list.get(); e; e = e->next.get()) out.push_back(e->number);
    return out;
  }
  std::vector<std::pair<int, int>> log() {
    const ScriptLog& s = g().logic.script;
    std::vector<std::pair<int, int>> out;
    for (size_t i = 0; i < s.count; ++i) out.emplace_back(s.buffer[2 * i], s.buffer[2 * i + 1]);
    return out;
  }
  AnimObj& on_view(uint8_t n, uint8_t view, int16_t x) {
    obj_animate(g(), n);
    AnimObj& o = g().view.objs[n];
    o.x = x;
    o.y = 120;
    o.st = o.stc = o.step = 1;
    obj_set_view(g(), o, view);
    return o;
  }
  TempDir dir;
  HeadlessPlatform platform;
  std::unique_ptr<Game> game;
};

TEST_F(ViewFiles, LoadRecordsOnceAndDiscardCutsTheList) {
  view_load(g(), 5);
  view_load(g(), 9);
  view_load(g(), 12);
  view_load(g(), 9);  // already loaded: nothing
  EXPECT_EQ(list(), (std::vector<int>{5, 9, 12}));
  EXPECT_EQ(log(), (std::vector<std::pair<int, int>>{{0, 3}, {1, 5}, {1, 9}, {1, 12}}));
  g().state.vars[8] = 77;
  view_discard(g(), 9);
  EXPECT_EQ(list(), std::vector<int>{5});
  EXPECT_EQ(log().back(), std::make_pair(7, 9));
  EXPECT_EQ(g().state.vars[8], 0);
  AnimObj& o = g().view.objs[1];
  obj_animate(g(), 1);
  try {
    obj_set_view(g(), o, 12);
    ADD_FAILURE() << "view 12 left the list with view 9";
  } catch (const GameErrorUnwind& e) {
    EXPECT_EQ(e.code, 3);
    EXPECT_EQ(e.value, 12);
  }
}

TEST_F(ViewFiles, VariableFormsOfLoadAndDiscard) {
  LogicRecord code;
  code.buffer = {1, 0, 30, 0};
  code.code = 2;
  code.code_end = 3;
  g().logic.current = &code;
  g().state.vars[30] = 12;
  EXPECT_EQ(command_run(g(), command_code("cmd.load.view.v"), 2), 3);
  EXPECT_EQ(list(), std::vector<int>{12});
  EXPECT_EQ(command_run(g(), command_code("cmd.discard.view.v"), 2), 3);
  EXPECT_EQ(list(), std::vector<int>{});
  EXPECT_EQ(log(), (std::vector<std::pair<int, int>>{{0, 3}, {1, 12}, {7, 12}}));
}

TEST_F(ViewFiles, LoadedAgainTheViewIsReadAfresh) {
  view_load(g(), 5);
  view_load(g(), 12);
  const std::vector<uint8_t> fresh = view_find(g(), 12)->data;
  AnimObj& o = on_view(1, 12, 30);
  obj_set_loop(g(), o, 1);
  obj_draw(g(), 1);  // flips the shared cel for loop 1
  EXPECT_NE(view_find(g(), 12)->data, fresh);
  view_discard(g(), 12);
  view_load(g(), 12);
  EXPECT_EQ(list(), (std::vector<int>{5, 12}));
  EXPECT_EQ(view_find(g(), 12)->data, fresh);
}

// Objects on views that were discarded, or freed by a room change or by the error trap,
// act as if they had no view. (A view cut from the list after a discarded one stays
// readable for its objects: see ViewsCutWithADiscardedViewGoOnDrawing.)
TEST_F(ViewFiles, ReleasedViewsAreNeverReadAgain) {
  view_load(g(), 5);
  view_load(g(), 9);
  view_load(g(), 12);
  AnimObj& a = on_view(1, 5, 10);
  AnimObj& b = on_view(2, 9, 40);
  AnimObj& c = on_view(3, 12, 80);
  for (uint8_t n = 1; n <= 3; ++n) obj_draw(g(), n);
  const auto pic_a = g().pic.buf[size_t(119 * kPicWidth + 12)];
  view_discard(g(), 9);  // 9 is discarded, 12 is cut from the list with it
  EXPECT_FALSE(b.v);
  EXPECT_FALSE(b.l);
  EXPECT_FALSE(b.c);
  EXPECT_TRUE(b.flags & objf::drawn);
  EXPECT_TRUE(a.c);
  EXPECT_TRUE(c.c);
  EXPECT_EQ(g().pic.buf[size_t(119 * kPicWidth + 12)], pic_a);  // a is drawn again
  EXPECT_EQ(g().pic.buf[size_t(119 * kPicWidth + 42)], 0x40);  // b is not: the black picture
  b.dir = 3;
  objs_motion(g());
  objs_update(g());  // it takes no part in the cycle
  EXPECT_EQ(b.x, 40);
  // Set to a view again, the object comes back at the next rebuild of its list.
  view_load(g(), 9);
  obj_set_view(g(), b, 9);
  objs_update(g());
  EXPECT_EQ(b.x, 41);
  EXPECT_EQ(g().pic.buf[size_t(119 * kPicWidth + 44)] & 0x0F, 1);

  // The error trap frees every view: every object is left without one.
  EXPECT_THROW(view_discard(g(), 33), GameErrorUnwind);
  for (const AnimObj& o : g().view.objs) {
    EXPECT_FALSE(o.v);
    EXPECT_FALSE(o.c);
  }
  objs_update(g());
  objs_erase(g());
  objs_draw(g());
  object_region_update(g(), a);
}

// Views cut from the list because a view loaded before them was discarded stay readable
// for the objects set to them: those go on drawing and moving. The list no longer has
// them, so set.view refuses them and loading one again reads a fresh copy.
TEST_F(ViewFiles, ViewsCutWithADiscardedViewGoOnDrawing) {
  view_load(g(), 5);
  view_load(g(), 9);
  view_load(g(), 12);
  AnimObj& b = on_view(2, 9, 40);
  AnimObj& c = on_view(3, 12, 80);
  obj_draw(g(), 2);
  obj_draw(g(), 3);
  ViewEntry* cut = c.v;
  const CelHeader cel = cel_header(c.c);
  view_discard(g(), 9);
  EXPECT_EQ(list(), std::vector<int>{5});
  EXPECT_FALSE(b.c);  // set to the discarded view itself: left without one
  ASSERT_TRUE(c.c);
  EXPECT_EQ(c.v, cut);
  EXPECT_EQ(cel_header(c.c).w, cel.w);
  EXPECT_EQ(g().pic.buf[size_t(119 * kPicWidth + 82)] & 0x0F, 1);  // drawn again after the discard
  c.dir = 3;
  objs_motion(g());
  objs_update(g());
  EXPECT_EQ(c.x, 81);
  EXPECT_EQ(g().pic.buf[size_t(119 * kPicWidth + 90)] & 0x0F, 1);
  EXPECT_EQ(g().pic.buf[size_t(119 * kPicWidth + 80)], 0x40);
  obj_set_loop(g(), c, 1);  // its loops and cels can still be selected
  EXPECT_EQ(c.l_cur, 1);

  view_load(g(), 12);  // read afresh: a new entry after 5, the cut copy stays with c
  EXPECT_EQ(list(), (std::vector<int>{5, 12}));
  EXPECT_NE(view_find(g(), 12), cut);
  EXPECT_EQ(c.v, cut);
  view_discard(g(), 12);
  EXPECT_EQ(g().view.cut_views.size(), 1u);  // still set on c
  obj_set_view(g(), c, 5);
  view_load(g(), 9);
  view_discard(g(), 9);  // the next discard frees the cut view no object uses any more
  EXPECT_TRUE(g().view.cut_views.empty());
  view_load(g(), 9);
  view_load(g(), 12);
  obj_set_view(g(), c, 12);
  view_discard(g(), 9);
  AnimObj& d = on_view(4, 5, 10);
  EXPECT_EQ(error_of([&] { obj_set_view(g(), d, 12); }), 3);
  EXPECT_FALSE(c.v);  // the trap frees every view, the cut one too
  EXPECT_FALSE(c.c);
}

struct EntryCase {
  uint8_t edge;
  int16_t x, y;
};

TEST_F(ViewFiles, RoomChange) {
  view_load(g(), 5);
  const EntryCase cases[] = {{0, 50, 100}, {1, 50, 167}, {2, 0, 100}, {3, 50, 37}, {4, 140, 100},
                             {9, 50, 100}};
  for (const EntryCase& c : cases) {
    view_load(g(), 5);
    AnimObj& ego = on_view(0, 5, 50);
    ego.y = 100;
    ego.xs = 20;  // the width of the ego's last cel
    obj_draw(g(), 0);
    AnimObj& o = on_view(2, 5, 10);
    o.flags |= objf::ign_objs | objf::fix_loop;
    o.st = o.ct = 7;
    g().view.horizon = 80;
    g().view.block_on = 1;
    g().core.player_control = 0;
    g().state.vars[0] = 3;
    g().state.vars[2] = c.edge;
    g().state.vars[4] = g().state.vars[5] = 9;
    room_change(g(), 4);
    SCOPED_TRACE(testing::Message() << "edge " << int(c.edge));
    EXPECT_EQ(ego.x, c.x);
    EXPECT_EQ(ego.y, c.y);
    EXPECT_EQ(g().state.vars[0], 4);
    EXPECT_EQ(g().state.vars[1], 3);
    EXPECT_EQ(g().state.vars[2], 0);
    EXPECT_EQ(g().state.vars[4], 0);
    EXPECT_EQ(g().state.vars[16], 5);
    EXPECT_EQ(g().state.flags[5], 1);
    EXPECT_EQ(g().view.horizon, 36);
    EXPECT_EQ(g().view.block_on, 0);
    EXPECT_EQ(g().core.player_control, 1);
    EXPECT_EQ(o.flags, objf::update | objf::cycling | objf::ign_objs | objf::fix_loop);
    EXPECT_EQ(o.st, 1);
    EXPECT_EQ(o.ct, 1);
    EXPECT_EQ(o.v_cur, 5);
    EXPECT_FALSE(o.v);
    EXPECT_FALSE(o.c);
    EXPECT_EQ(g().view.view_list, nullptr);
    EXPECT_NE(logic_find(g(), 4), nullptr);
    EXPECT_EQ(log(), (std::vector<std::pair<int, int>>{{0, 4}}));
  }
  // The view must be loaded and set again: until then the object cannot be drawn.
  obj_animate(g(), 2);
  EXPECT_THROW(obj_draw(g(), 2), GameErrorUnwind);
  EXPECT_EQ(g().state.vars[17], 20);
}

TEST_F(ViewFiles, NewRoomCommandsStopTheLogic) {
  LogicRecord code;
  code.buffer = {2, 0, 4, 60, 0};
  code.code = 2;
  code.code_end = 4;
  g().logic.current = &code;
  EXPECT_EQ(command_run(g(), command_code("cmd.new.room"), 2), kStop);
  EXPECT_EQ(g().state.vars[0], 4);
  g().logic.current = &code;
  g().state.vars[4] = 3;
  EXPECT_EQ(command_run(g(), command_code("cmd.new.room.v"), 2), kStop);
  EXPECT_EQ(g().state.vars[0], 3);
  EXPECT_EQ(g().state.vars[1], 4);
}
}  // namespace
