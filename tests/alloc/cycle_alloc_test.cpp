// The main cycle allocates nothing once a room is set up: operator new counts in this test
// program (tools/alloc_count), and a fixture room runs with its objects drawn and moving.
#include <gtest/gtest.h>

#include "alloc_count/alloc_count.h"
#include "bytecode/logic_builder.h"
#include "core/game.h"
#include "fixture/fixture_game.h"
#include "platform/headless/headless_platform.h"
#include "run/run.h"
#include "support/test_game.h"

namespace {
// The count of allocations at the start of every cycle.
class CountingPlatform : public HeadlessPlatform {
 public:
  std::vector<uint64_t> at_cycle;
  void cycle_begin() override {
    HeadlessPlatform::cycle_begin();
    at_cycle.push_back(allocations_counted.load());
  }
};

// Allocations in each cycle from cycle `from` on. at_cycle is reserved before the run, so
// that recording the counts allocates nothing.
std::vector<uint64_t> per_cycle(const GameSpec& spec, uint64_t cycles, uint64_t from) {
  if (!allocations_countable()) return {};
  allocations_counting = true;
  TempDir dir;
  CountingPlatform pf;
  pf.at_cycle.reserve(cycles + 1);
  Settings s;
  s.game_dir = make_game(dir, spec);
  s.cycle_limit = cycles;
  Game g(pf, s);
  testing::internal::CaptureStdout();
  EXPECT_EQ(program_run(g), 0);
  testing::internal::GetCapturedStdout();
  std::vector<uint64_t> out;
  for (size_t i = size_t(from); i + 1 < pf.at_cycle.size(); ++i)
    out.push_back(pf.at_cycle[i + 1] - pf.at_cycle[i]);
  return out;
}

TEST(CycleAllocations, TheFixtureRoomCyclesWithoutAllocating) {
  // The figures wander and follow each other; after the room's first cycles every draw
  // list buffer has reached the size of the largest cel it holds.
  if (!allocations_countable()) GTEST_SKIP() << "no count of allocations under the thread sanitizer";
  const std::vector<uint64_t> counts = per_cycle(fixture_game_spec(), 300, 20);
  ASSERT_EQ(counts.size(), 279u);
  EXPECT_EQ(counts, std::vector<uint64_t>(counts.size(), 0));
}

// Sixteen objects drawn in one room, all moving: the lists of sixteen entries are erased,
// sorted and drawn again every cycle.
TEST(CycleAllocations, SixteenMovingObjectsCycleWithoutAllocating) {
  if (!allocations_countable()) GTEST_SKIP() << "no count of allocations under the thread sanitizer";
  const std::vector<uint64_t> counts = per_cycle(sixteen_object_room(), 200, 10);
  ASSERT_EQ(counts.size(), 189u);
  EXPECT_EQ(counts, std::vector<uint64_t>(counts.size(), 0));
}
}  // namespace
