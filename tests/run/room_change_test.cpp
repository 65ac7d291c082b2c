// The room change in-process: where the ego enters by the edge it left through, and what
// of the old room is put away before the new room's logic runs.
#include <gtest/gtest.h>

#include "bytecode/logic_builder.h"
#include "core/game.h"
#include "platform/headless/headless_platform.h"
#include "run/run.h"
#include "support/test_game.h"
#include "view/view.h"

namespace {
constexpr int kCelWidth = 12;

struct RoomRun {
  HeadlessPlatform platform;
  TempDir dir;
  std::unique_ptr<Game> g;
  // Room 0 sets the ego up at (50, 100) with the edge in variable 2 and changes to room 1,
  // whose first run notes the ego's position in variables 64 and 65.
  void run(uint8_t edge) {
    LogicBuilder room0;
    room0.if_({test("equal.n", {0, 0})});
    room0.cmd("cmd.load.view", {1}).cmd("cmd.animate.object", {0}).cmd("cmd.set.view", {0, 1});
    room0.cmd("cmd.position", {0, 50, 100}).cmd("cmd.draw", {0});
    room0.cmd("cmd.assignn", {70, 3}).cmd("cmd.step.size", {0, 70}).cmd("cmd.step.time", {0, 70});
    room0.cmd("cmd.cycle.time", {0, 70});
    room0.cmd("cmd.block", {10, 10, 20, 20}).cmd("cmd.program.control");
    room0.cmd("cmd.set.horizon", {80}).cmd("cmd.assignn", {2, edge}).cmd("cmd.new.room", {1});
    room0.end_if();
    room0.cmd("cmd.call.v", {0});
    LogicBuilder room1;
    room1.if_({test("isset", {5})}).cmd("cmd.get.position", {0, 64, 65}).end_if();
    GameSpec spec = minimal_game(room0.ret().code());
    spec_put(spec, ResType::logic, 1, room1.ret().resource(spec.key));
    const std::vector<std::vector<uint8_t>> pixels(8, std::vector<uint8_t>(kCelWidth, 4));
    spec_put(spec, ResType::view, 1, view_resource({cel_from_pixels(pixels, 0)}, {{0}}));
    std::string error;
    EXPECT_TRUE(platform.set_script_text("", error)) << error;
    Settings s;
    s.game_dir = make_game(dir, spec);
    s.cycle_limit = 1;
    g = std::make_unique<Game>(platform, s);
    testing::internal::CaptureStdout();
    EXPECT_EQ(program_run(*g), 0);
    testing::internal::GetCapturedStdout();
  }
};

struct EdgeCase {
  uint8_t edge;
  int x, y;
};

TEST(RoomChange, EgoEntersOppositeTheEdgeItLeftAndTheOldRoomIsPutAway) {
  const EdgeCase cases[] = {{0, 50, 100}, {1, 50, 167}, {2, 0, 100},
                            {3, 50, 37},  {4, 160 - kCelWidth, 100}, {5, 50, 100}};
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(int(c.edge));
    RoomRun r;
    r.run(c.edge);
    const Game& g = *r.g;
    EXPECT_EQ(int(g.state.vars[64]), c.x);
    EXPECT_EQ(int(g.state.vars[65]), c.y);
    EXPECT_EQ(int(g.state.vars[0]), 1);
    EXPECT_EQ(int(g.state.vars[1]), 0);
    EXPECT_EQ(int(g.state.vars[2]), 0);
    EXPECT_EQ(int(g.state.vars[16]), 1);  // the ego's view
    EXPECT_EQ(g.view.horizon, 36);
    EXPECT_EQ(g.view.block_on, 0);
    EXPECT_EQ(g.core.player_control, 1);
    const AnimObj& ego = g.view.objs[0];
    EXPECT_EQ(ego.flags & (objf::drawn | objf::animated), 0);
    EXPECT_NE(ego.flags & objf::update, 0);
    EXPECT_EQ(ego.v, nullptr);
    EXPECT_EQ(ego.v_cur, 1);  // the numbers stay
    EXPECT_EQ(ego.xs, kCelWidth);
    for (int field : {int(ego.st), int(ego.stc), int(ego.step), int(ego.ct), int(ego.ctcopy)}) EXPECT_EQ(field, 1);
  }
}
}  // namespace
